#include "Scene/TutorialOverlay.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace Scene {

namespace {

constexpr float kCanvasW = 1080;
constexpr float kCanvasH = 1920;
// Kept clear of the screen's edges.
constexpr float kEdge = 24;
// Space left around the control inside the hole, and the ring beyond it.
constexpr float kHolePadding = 14;
constexpr float kRingWidth = 22;
// A tap target is never smaller than a finger.
constexpr float kMinTarget = 110;
constexpr engine::Vector2 kHandSize{150, 188};
constexpr float kHandGap = 10;
constexpr float kHandBob = 26;      // pixels towards the control and back
constexpr float kHandBobHz = 1.4f;  // bobs a second
constexpr engine::Vector2 kBubbleSize{820, 190};
constexpr float kBubbleGap = 16;
constexpr float kSentenceSize = 50;

const engine::Color kDim{0.02f, 0.01f, 0.05f, 0.74f};
const engine::Color kInk = engine::Color::FromHex("#2A1B12");

engine::SpritePtr TutorialSprite(const std::string& name) { return engine::Sprite::Load("Sprites/UI/Tutorial/" + name); }

engine::RectTransform* DimPanel(engine::GameObject& parent, const char* name) {
  engine::Image* panel = engine::UIFactory::CreatePanel(&parent, name, {0, 0, 0, 0}, kDim);
  panel->raycastTarget = false;
  return panel->gameObject().GetComponent<engine::RectTransform>();
}

void Place(engine::RectTransform* rect, float x, float y, float w, float h) {
  if (rect) rect->SetRect(x, y, std::max(0.0f, w), std::max(0.0f, h));
}

}  // namespace

TutorialOverlay* TutorialOverlay::Build(engine::GameObject& parent, const std::string& targetName,
                                        const std::string& text, std::function<engine::GameObject*()> focus,
                                        std::function<void()> onTap) {
  // Drawn in creation order: the dim parts, the ring, the hand and the
  // bubble, and on top the tap target, which nothing covers.
  auto* overlay = parent.AddComponent<TutorialOverlay>();
  overlay->focus = std::move(focus);
  overlay->dimTop = DimPanel(parent, "DimTop");
  overlay->dimBottom = DimPanel(parent, "DimBottom");
  overlay->dimLeft = DimPanel(parent, "DimLeft");
  overlay->dimRight = DimPanel(parent, "DimRight");

  engine::Image* ring = engine::UIFactory::CreateImage(&parent, "Ring", {0, 0, 100, 100}, TutorialSprite("Ring"));
  ring->raycastTarget = false;
  overlay->ring = ring->gameObject().GetComponent<engine::RectTransform>();

  overlay->hand = engine::UIFactory::CreateImage(&parent, "Hand", {0, 0, kHandSize.x, kHandSize.y},
                                                 TutorialSprite("HandUp"));
  overlay->hand->raycastTarget = false;

  engine::Image* bubble = engine::UIFactory::CreateImage(&parent, "Bubble", {0, 0, kBubbleSize.x, kBubbleSize.y},
                                                         TutorialSprite("Bubble"));
  bubble->raycastTarget = false;
  overlay->bubble = bubble->gameObject().GetComponent<engine::RectTransform>();
  overlay->sentence = engine::UIFactory::CreateText(&bubble->gameObject(), "Sentence",
                                                    {40, 22, kBubbleSize.x - 80, kBubbleSize.y - 52}, text,
                                                    kSentenceSize, kInk);
  overlay->sentence->bold = true;

  if (targetName.empty()) {
    overlay->dims = false;
    return overlay;
  }
  overlay->target = engine::UIFactory::CreateButton(&parent, targetName, {0, 0, kMinTarget, kMinTarget}, "");
  overlay->target->transition = engine::Selectable::Transition::None;
  // Invisible, yet it takes the tap the control under it would take.
  if (auto* face = overlay->target->gameObject().GetComponent<engine::Image>()) face->color = engine::Color::clear();
  if (onTap) overlay->target->onClick.Subscribe(std::move(onTap));
  overlay->target->gameObject().SetActive(false);
  return overlay;
}

bool TutorialOverlay::FocusRect(engine::Rect& out) const {
  engine::GameObject* control = focus ? focus() : nullptr;
  if (!control || !control->activeInHierarchy()) return false;
  const engine::RectTransform* rect = engine::RectTransform::Of(*control);
  if (!rect) return false;
  out = rect->worldRect();
  return out.w > 0 && out.h > 0;
}

// Laid out at once, so the first frame the overlay shows is already right.
void TutorialOverlay::OnEnable() { Layout(); }

void TutorialOverlay::LateUpdate() { Layout(); }

void TutorialOverlay::Layout() {
  if (text && sentence) {
    sentence->SetText(text());
    // No words: only the ring and the hand show.
    if (bubble) bubble->gameObject().SetActive(!sentence->text().empty());
  }
  engine::Rect control;
  if (!FocusRect(control)) {
    LayoutWithoutFocus();
    return;
  }
  const engine::Rect hole{control.x - kHolePadding, control.y - kHolePadding, control.w + 2 * kHolePadding,
                          control.h + 2 * kHolePadding};
  if (dims) {
    Place(dimTop, 0, 0, kCanvasW, hole.y);
    Place(dimBottom, 0, hole.y + hole.h, kCanvasW, kCanvasH - (hole.y + hole.h));
    Place(dimLeft, 0, hole.y, hole.x, hole.h);
    Place(dimRight, hole.x + hole.w, hole.y, kCanvasW - (hole.x + hole.w), hole.h);
  } else {
    Place(dimTop, 0, 0, 0, 0);
  }
  // The ring stays on screen for a control at the edge.
  const float ringX = std::max(0.0f, hole.x - kRingWidth);
  const float ringY = std::max(0.0f, hole.y - kRingWidth);
  Place(ring, ringX, ringY, std::min(kCanvasW, hole.x + hole.w + kRingWidth) - ringX,
        std::min(kCanvasH, hole.y + hole.h + kRingWidth) - ringY);
  if (ring) ring->gameObject().SetActive(true);

  const float tw = std::max(control.w, kMinTarget);
  const float th = std::max(control.h, kMinTarget);
  const float cx = control.x + control.w / 2;
  const float cy = control.y + control.h / 2;
  if (target) {
    Place(engine::RectTransform::Of(target->gameObject()), cx - tw / 2, cy - th / 2, tw, th);
    target->gameObject().SetActive(true);
  }

  // A control in the lower half is pointed at from above, one in the upper
  // half from below; the bubble goes further out on the same side.
  const bool fromAbove = cy > kCanvasH / 2;
  const float bob = kHandBob * (0.5f + 0.5f * std::sin(static_cast<float>(engine::Time::unscaledTime()) *
                                                       kHandBobHz * 6.2831853f));
  const float ringTop = hole.y - kRingWidth;
  const float ringBottom = hole.y + hole.h + kRingWidth;
  const float handX = std::clamp(cx - kHandSize.x / 2, kEdge, kCanvasW - kEdge - kHandSize.x);
  float handY = fromAbove ? ringTop - kHandGap - kHandSize.y - bob : ringBottom + kHandGap + bob;
  handY = std::clamp(handY, kEdge, kCanvasH - kEdge - kHandSize.y);
  if (hand) {
    if (!handUp) handUp = TutorialSprite("HandUp");
    if (!handDown) handDown = TutorialSprite("HandDown");
    hand->sprite = fromAbove ? handDown : handUp;
    Place(engine::RectTransform::Of(hand->gameObject()), handX, handY, kHandSize.x, kHandSize.y);
    hand->gameObject().SetActive(true);
  }
  // The bubble stays put while the hand bobs, clear of the ring and of the
  // whole of the hand's path.
  const float handFar = fromAbove ? ringTop - kHandGap - kHandSize.y - kHandBob : ringBottom + kHandGap + kHandBob + kHandSize.y;
  const float handNear = fromAbove ? ringTop - kHandGap : ringBottom + kHandGap;
  const engine::Rect handPath{handX, std::min(handFar, handNear), kHandSize.x, std::abs(handNear - handFar)};
  const engine::Rect ringRect{ringX, ringY, hole.w + 2 * kRingWidth, hole.h + 2 * kRingWidth};
  PlaceBubble(fromAbove ? handFar - kBubbleGap - kBubbleSize.y : handFar + kBubbleGap, {ringRect, handPath});
}

void TutorialOverlay::LayoutWithoutFocus() {
  Place(dimTop, 0, 0, dims ? kCanvasW : 0, dims ? kCanvasH : 0);
  Place(dimBottom, 0, 0, 0, 0);
  Place(dimLeft, 0, 0, 0, 0);
  Place(dimRight, 0, 0, 0, 0);
  if (ring) ring->gameObject().SetActive(false);
  if (hand) hand->gameObject().SetActive(false);
  if (target) target->gameObject().SetActive(false);
  // A hint with nothing to point at says nothing either.
  if (!dims && bubble) bubble->gameObject().SetActive(false);
  PlaceBubble(kCanvasH / 2 + kBubbleGap, {});
}

void TutorialOverlay::PlaceBubble(float wantedY, std::vector<engine::Rect> keepClear) {
  if (!bubble) return;
  if (explained) {
    for (const engine::Rect& r : explained()) keepClear.push_back(r);
  }
  const float x = (kCanvasW - kBubbleSize.x) / 2;
  const float lowest = kCanvasH - kEdge - kBubbleSize.y;
  auto clear = [&](float y) {
    const engine::Rect at{x, y, kBubbleSize.x, kBubbleSize.y};
    return std::none_of(keepClear.begin(), keepClear.end(), [&](const engine::Rect& r) { return at.Overlaps(r); });
  };
  const float wanted = std::clamp(wantedY, kEdge, lowest);
  float y = wanted;
  // The nearest free height above or below; where none is free, the wanted one.
  constexpr float kStep = 4;
  for (float d = 0; d <= kCanvasH; d += kStep) {
    if (const float up = wanted - d; up >= kEdge && clear(up)) {
      y = up;
      break;
    }
    if (const float down = wanted + d; down <= lowest && clear(down)) {
      y = down;
      break;
    }
  }
  Place(bubble, x, y, kBubbleSize.x, kBubbleSize.y);
}

}  // namespace Scene
