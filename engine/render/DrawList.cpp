/*
 * Records a frame's draw calls as flat commands so that two frames can be compared cheaply. The
 * Add methods append in call order; text arguments go to a side list that the command refers to by
 * index. Begin empties both lists, and settled_ drops to false once a picture with absent pixels
 * is added.
 */
#include "engine/render/DrawList.h"

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

bool DrawList::Command::operator==(const Command& o) const {
  // The picture counts by id: the pointer may be a new picture at an old address.
  return kind == o.kind && spriteId == o.spriteId && rect == o.rect && color == o.color && angle == o.angle &&
         flags == o.flags && text == o.text;
}

void DrawList::Begin(Color clear, int outputWidth, int outputHeight) {
  clear_ = clear;
  outputWidth_ = outputWidth;
  outputHeight_ = outputHeight;
  settled_ = true;
  commands_.clear();
  texts_.clear();
}

void DrawList::AddSprite(const Sprite& sprite, const Rect& dst, Color tint, float angle, bool flipX, bool flipY,
                         bool greyscale) {
  // Stays false until the next Begin: one such picture is enough to keep the whole frame from
  // counting as settled.
  if (sprite.pixelsAway()) settled_ = false;
  commands_.push_back({Kind::Sprite, &sprite, sprite.id(), dst, tint, angle,
                       static_cast<std::uint8_t>((flipX ? kFlipX : 0) | (flipY ? kFlipY : 0) |
                                                 (greyscale ? kGreyscale : 0)),
                       0});
}

void DrawList::AddSpriteFilled(const Sprite& sprite, const Rect& dst, Color tint, int method, float amount,
                               bool greyscale) {
  if (sprite.pixelsAway()) settled_ = false;
  // The fill method sits above the three flag bits: method 2 in grey gives 4 | 2 << 3 = 20, which
  // splits back into 20 >> 3 = 2 and 20 & 4.
  commands_.push_back({Kind::SpriteFilled, &sprite, sprite.id(), dst, tint, amount,
                       static_cast<std::uint8_t>((greyscale ? kGreyscale : 0) | method << kFillMethodShift), 0});
}

void DrawList::AddFill(const Rect& dst, Color color) { commands_.push_back({Kind::Fill, nullptr, 0, dst, color}); }

void DrawList::AddText(const std::string& utf8, const Rect& box, const TextStyle& style) {
  // Both alignments share one byte, which needs vAlign below 4: hAlign 1 and vAlign 2 give 6, read
  // back as 6 / 4 = 1 and 6 % 4 = 2.
  texts_.push_back({utf8, style.fontSize, style.bold, style.color, style.outline,
                    static_cast<std::uint8_t>(static_cast<int>(style.hAlign) * 4 + static_cast<int>(style.vAlign)),
                    style.wrap, style.font});
  Command c{Kind::Text, nullptr, 0, box, style.color};
  c.text = static_cast<std::uint32_t>(texts_.size() - 1);
  commands_.push_back(c);
}

void DrawList::AddPushClip(const Rect& logical) { commands_.push_back({Kind::PushClip, nullptr, 0, logical}); }

void DrawList::AddPopClip() { commands_.push_back({Kind::PopClip}); }

// settled_ is left out of the comparison, so a caller has to check it on both lists as well.
bool DrawList::operator==(const DrawList& o) const {
  return clear_ == o.clear_ && outputWidth_ == o.outputWidth_ && outputHeight_ == o.outputHeight_ &&
         commands_ == o.commands_ && texts_ == o.texts_;
}

// Trades the vectors' buffers instead of copying them, so a list swapped out can be refilled after
// Begin without allocating afresh.
void DrawList::Swap(DrawList& other) noexcept {
  std::swap(clear_, other.clear_);
  std::swap(outputWidth_, other.outputWidth_);
  std::swap(outputHeight_, other.outputHeight_);
  std::swap(settled_, other.settled_);
  commands_.swap(other.commands_);
  texts_.swap(other.texts_);
}

}  // namespace engine
