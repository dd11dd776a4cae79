#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Sprite;
struct TextStyle;

// One frame's drawing as it was asked for, kept so that a frame equal to the
// one already on screen need not be drawn again. Two lists are equal when
// they would put the same pixels on the same output: the same calls with the
// same arguments in the same order, the same pictures (by id) in the same
// state, the same clear colour and output size. A list that shows a picture
// whose pixels are away (evicted and still being prepared again) is never
// settled: it draws differently once they are back.
class DrawList {
 public:
  enum class Kind : std::uint8_t { Sprite, SpriteFilled, Fill, Text, PushClip, PopClip };
  struct Command {
    Kind kind = Kind::Fill;
    const Sprite* sprite = nullptr;  // valid until the frame ends
    std::uint64_t spriteId = 0;
    Rect rect{};
    Color color{};
    float angle = 0;   // degrees; the filled amount for SpriteFilled
    std::uint8_t flags = 0;  // kFlipX | kFlipY | kGreyscale, and the fill method above them
    std::uint32_t text = 0;  // Text: index into texts()
    bool operator==(const Command& o) const;
  };
  struct TextCall {
    std::string utf8;
    float fontSize = 0;
    bool bold = false;
    Color color{}, outline{};
    std::uint8_t align = 0;  // hAlign * 4 + vAlign
    bool wrap = true;
    std::string font;
    bool operator==(const TextCall&) const = default;
  };
  static constexpr std::uint8_t kFlipX = 1, kFlipY = 2, kGreyscale = 4;
  static constexpr int kFillMethodShift = 3;

  // Starts a new frame: no calls yet.
  void Begin(Color clear, int outputWidth, int outputHeight);
  void AddSprite(const Sprite& sprite, const Rect& dst, Color tint, float angle, bool flipX, bool flipY,
                 bool greyscale);
  void AddSpriteFilled(const Sprite& sprite, const Rect& dst, Color tint, int method, float amount, bool greyscale);
  void AddFill(const Rect& dst, Color color);
  void AddText(const std::string& utf8, const Rect& box, const TextStyle& style);
  void AddPushClip(const Rect& logical);
  void AddPopClip();

  Color clear() const { return clear_; }
  const std::vector<Command>& commands() const { return commands_; }
  const std::vector<TextCall>& texts() const { return texts_; }
  // False while a picture it shows waits for its pixels to come back.
  bool settled() const { return settled_; }
  bool operator==(const DrawList& o) const;
  void Swap(DrawList& other) noexcept;

 private:
  Color clear_{};
  int outputWidth_ = 0, outputHeight_ = 0;
  bool settled_ = true;
  std::vector<Command> commands_;
  std::vector<TextCall> texts_;
};

}  // namespace engine
