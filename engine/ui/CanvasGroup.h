#pragma once

#include "engine/core/Component.h"

namespace engine {

class GameObject;

// A transparency group over an object and everything below it.
//  - alpha multiplies the alpha of every graphic below, through nested groups;
//  - interactable false makes every button and toggle below refuse input;
//  - blocksRaycasts false hides the whole subtree from pointer raycasts.
// A disabled group has no effect.
class CanvasGroup : public Component {
 public:
  const char* typeName() const override { return "CanvasGroup"; }

  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  // Product of the alphas of the enabled groups on the object and its parents.
  static float EffectiveAlpha(const GameObject& object);
  // False when an enabled group on the object or a parent is not interactable.
  static bool AllowsInteraction(const GameObject& object);
  // False when an enabled group on the object or a parent does not block raycasts.
  static bool AllowsRaycasts(const GameObject& object);
};

}  // namespace engine
