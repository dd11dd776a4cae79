#pragma once

#include "engine/ui/Image.h"

namespace engine {

// A flat coloured rectangle: an Image over the plain white sprite.
class Panel : public Image {
 public:
  Panel() { sprite = Sprite::White(); }
  const char* typeName() const override { return "Panel"; }
};

}  // namespace engine
