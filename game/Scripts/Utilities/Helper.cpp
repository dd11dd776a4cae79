/*
 * Null-tolerant shortcuts over the engine's controls, plus a parser that turns colour text into a
 * colour. Colour text goes to the hex reader first and then to the name table; both hand back an
 * empty optional for text they can't read, and ToColor alone decides on the warning and the white
 * fallback. The functions keep no state between calls. In the animator and button ones the order
 * of the steps matters, because a later step relies on what an earlier one switched on or cleared.
 */
#include "Scripts/Utilities/Helper.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "Scripts/Audio/AudioButtonScript.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace Utilities {

namespace {

// rgb is packed as 0xRRGGBB without alpha. Names must be lower case, because ParseName compares
// them with a lower-cased copy of the text.
struct NamedColor {
  std::string_view name;
  std::uint32_t rgb;
};

// The colour names the scenes and data use, with their HTML values.
constexpr std::array<NamedColor, 22> kNamedColors = {{
    {"red", 0xFF0000},       {"cyan", 0x00FFFF},   {"blue", 0x0000FF},    {"darkblue", 0x00008B},
    {"lightblue", 0xADD8E6}, {"purple", 0x800080}, {"yellow", 0xFFFF00},  {"lime", 0x00FF00},
    {"fuchsia", 0xFF00FF},   {"magenta", 0xFF00FF}, {"white", 0xFFFFFF},  {"silver", 0xC0C0C0},
    {"grey", 0x808080},      {"gray", 0x808080},   {"black", 0x000000},   {"orange", 0xFFA500},
    {"brown", 0xA52A2A},     {"maroon", 0x800000}, {"green", 0x008000},   {"olive", 0x808000},
    {"navy", 0x000080},      {"teal", 0x008080},
}};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

float Channel(int value) { return static_cast<float>(value) / 255.0f; }

// Unpacks from the top byte down and makes the colour opaque: orange, 0xFFA500, has channels 255,
// 165 and 0, so 1, about 0.647 and 0.
engine::Color FromRgb(std::uint32_t rgb) {
  return {Channel((rgb >> 16) & 0xFF), Channel((rgb >> 8) & 0xFF), Channel(rgb & 0xFF), 1};
}

// "#" and 3, 4, 6 or 8 hex digits; the short forms repeat each digit (#F80 = #FF8800).
std::optional<engine::Color> ParseHex(std::string_view text) {
  if (text.size() < 2 || text[0] != '#') return std::nullopt;
  const std::string_view digits = text.substr(1);
  const std::size_t n = digits.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
  const bool shortForm = n <= 4;
  const std::size_t channels = shortForm ? n : n / 2;
  // Alpha starts at 255 so that the 3 and 6 digit forms, which fill just the first three entries,
  // come out opaque.
  std::array<int, 4> values = {0, 0, 0, 255};
  for (std::size_t i = 0; i < channels; ++i) {
    int value = 0;
    if (shortForm) {
      const int d = HexDigit(digits[i]);
      if (d < 0) return std::nullopt;
      // Multiplying by 17 is d * 16 + d, the digit written twice: 8 becomes 136, which is 0x88.
      value = d * 17;
    } else {
      const int hi = HexDigit(digits[2 * i]);
      const int lo = HexDigit(digits[2 * i + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      value = hi * 16 + lo;
    }
    values[i] = value;
  }
  return engine::Color{Channel(values[0]), Channel(values[1]), Channel(values[2]), Channel(values[3])};
}

std::optional<engine::Color> ParseName(std::string_view text) {
  std::string lower(text);
  // The cast to unsigned char is needed because std::tolower is undefined for negative char
  // values.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "aqua") lower = "cyan";
  for (const NamedColor& named : kNamedColors) {
    if (named.name == lower) return FromRgb(named.rgb);
  }
  return std::nullopt;
}

}  // namespace

void Helper::SetGrayscale(engine::Graphic* graphic, bool state) {
  if (graphic) graphic->greyscale = state;
}

void Helper::SetGrayscale(engine::GameObject* go, bool state, bool includeChildren) {
  if (!go) return;
  const auto graphics =
      includeChildren ? go->GetComponentsInChildren<engine::Graphic>(true) : go->GetComponents<engine::Graphic>();
  for (engine::Graphic* graphic : graphics) SetGrayscale(graphic, state);
}

engine::Color Helper::ToColor(const std::string& hex) {
  if (auto color = ParseHex(hex)) return *color;
  if (auto color = ParseName(hex)) return *color;
  engine::Debug::LogWarning("Invalid HEX color string: " + hex);
  return engine::Color::white();
}

// The delay is the state's whole length counted from this call, not the part still to play: a call
// halfway through a 2 s state still waits 2 s.
void Helper::CallAfterCurrentAnimation(engine::Animator* animator, std::function<void()> callback) {
  if (!animator || !callback) return;
  engine::Tween::DelayedCall(animator->currentStateLength(), std::move(callback), &animator->gameObject());
}

void Helper::ResetAnimator(engine::Animator* animator) {
  if (!animator) return;
  engine::GameObject& go = animator->gameObject();
  const bool wasActive = go.activeSelf();
  // Object and animator are switched on before the rewind so that it also works on a hidden
  // object; wasActive is put back last.
  go.SetActive(true);
  animator->SetEnabled(true);
  const std::string state = animator->currentState();
  if (!state.empty()) animator->Play(state);
  animator->Evaluate(0);
  // Disabled while its object is still active, so it keeps the rewound state
  // when the object goes back to inactive.
  animator->SetEnabled(false);
  go.SetActive(wasActive);
}

void Helper::SetText(engine::Text* text, std::string value) {
  if (text) text->SetText(std::move(value));
}

void Helper::SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

engine::Vector3 Helper::CanvasPoint(const engine::GameObject& object) {
  const engine::RectTransform* rect = engine::RectTransform::Of(object);
  const engine::Vector2 p = rect ? rect->canvasPosition() : engine::Vector2{};
  return {p.x, p.y, 0};
}

void Helper::RemoveAllClickListeners(engine::Button* button) {
  if (!button) return;
  button->onClick.Clear();
  // The click sound is not one of the listeners being replaced: it comes back.
  if (auto* sound = button->gameObject().GetComponent<Audio::AudioButtonScript>()) sound->AddClickHandler();
}

// The click sound is subscribed again before onClick is added. An empty onClick leaves the button
// with no handler besides that sound.
void Helper::RemoveAllAndAddListener(engine::Button* button, std::function<void()> onClick) {
  if (!button) return;
  RemoveAllClickListeners(button);
  if (onClick) button->onClick.Subscribe(std::move(onClick));
}

}  // namespace Utilities
