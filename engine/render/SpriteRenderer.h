#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws a sprite in the world at its object's transform: the sprite's pivot
// sits on the object's position; rotation, scale and a negative scale
// (mirroring) come from the transform and its parents. Drawn by WorldRenderer
// in sortingOrder, then creation order.
class SpriteRenderer : public Component {
 public:
  SpriteRenderer();
  explicit SpriteRenderer(SpritePtr sprite, int sortingOrder = 0);
  ~SpriteRenderer() override;
  const char* typeName() const override { return "SpriteRenderer"; }

  SpritePtr sprite;
  Color color = Color::white();  // multiplies the picture; alpha fades it
  bool flipX = false;
  bool flipY = false;
  int sortingOrder = 0;
  bool greyscale = false;

  // The world-space box around the drawn sprite (y up): the sprite's world
  // size times the world scale around the pivot, at the world position, grown
  // to hold it when rotated. A point at the position when there is no sprite.
  Rect bounds() const;
  // The drawn quad's corners in world space: bottom-left, bottom-right,
  // top-left, top-right of the picture (mirroring swaps where they land).
  // False, with every corner at the position, when there is no sprite.
  bool WorldCorners(Vector3 corners[4]) const;

  // Creation order across all renderers, for stable draw order.
  std::uint64_t creationIndex() const { return creationIndex_; }
  // Every sprite renderer alive (any scene, in no particular order).
  static const std::vector<SpriteRenderer*>& all();

 private:
  std::uint64_t creationIndex_ = 0;
  std::size_t registryIndex_ = 0;
};

}  // namespace engine
