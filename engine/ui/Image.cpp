/*
 * Draws a sprite, or the plain white one when none is set, into the rect that DrawRect works out,
 * and returns early when nothing would show.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"

namespace engine {

Rect Image::DrawRect() const {
  Rect r = worldRect();
  if (!preserveAspect || !sprite || sprite->width() <= 0 || sprite->height() <= 0 || r.w <= 0 || r.h <= 0) return r;
  const float aspect = static_cast<float>(sprite->width()) / static_cast<float>(sprite->height());
  // The rect is wider than the picture, so the height stays and the width shrinks: a square sprite
  // in a 200 by 100 rect becomes 100 wide and starts 50 in from the left.
  if (r.w / r.h > aspect) {
    const float w = r.h * aspect;
    return {r.x + (r.w - w) * 0.5f, r.y, w, r.h};
  }
  const float h = r.w / aspect;
  return {r.x, r.y + (r.h - h) * 0.5f, r.w, h};
}

void Image::Draw(Renderer& renderer, float groupAlpha) {
  // Grey-scale: the sprite's grey twin under a grey tint (a flat panel greys its colour).
  Color tint = color * stateTint;
  tint.a *= groupAlpha;
  // Tested after the group alpha is applied, so an image in a fully faded group costs no draw
  // call.
  if (tint.a <= 0) return;
  const SpritePtr pic = sprite ? sprite : Sprite::White();
  if (!pic) return;
  const Rect dst = DrawRect();
  if (dst.w <= 0 || dst.h <= 0) return;
  if (greyscale) tint = ToGrey(tint);
  if (type == Type::Filled) {
    const float amount = Mathf::Clamp01(fillAmount);
    if (amount <= 0) return;
    renderer.DrawSpriteFilled(*pic, dst, tint, fillMethod, amount, greyscale);
    return;
  }
  renderer.DrawSprite(*pic, dst, tint, transform().rotation(), false, false, greyscale);
}

}  // namespace engine
