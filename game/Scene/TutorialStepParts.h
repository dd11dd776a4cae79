#pragma once

// Pieces shared by the files that build the tutorial's steps.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"

namespace Tutorial {
class TutorialStepController;
}

namespace Scene::TutorialParts {

// The steps by number, 0 to 10; a step the scene cannot play stays null.
using StepList = std::vector<Tutorial::TutorialStepController*>;
inline constexpr int kStepCount = 11;

// The scene's control of that name, or null (with an error naming it).
template <typename T>
T* Control(engine::Scene& scene, const std::string& name) {
  engine::GameObject* object = scene.FindIncludingInactive(name);
  T* control = object ? object->GetComponent<T>() : nullptr;
  if (!control) engine::Debug::LogError("Tutorial: the scene has no control named " + name);
  return control;
}

// A step's own object under the layer, hidden until the step is called.
template <typename Step>
Step* StepObject(engine::GameObject& layer, int number) {
  engine::RectTransform* rect = engine::UIFactory::CreateStretched(&layer, "TutorialStep_" + std::to_string(number));
  auto* step = rect->gameObject().AddComponent<Step>();
  rect->gameObject().SetActive(false);
  return step;
}

inline std::string TargetName(int step) { return "TutorialStep_" + std::to_string(step) + "_Target"; }

// Points at a fixed object of the scene, for as long as it exists.
inline std::function<engine::GameObject*()> FocusOn(const engine::GameObject* object) {
  engine::Handle<engine::GameObject> handle(object);
  return [handle] { return handle.get(); };
}

// Points at a fixed component's object.
template <typename T>
std::function<engine::GameObject*()> FocusOnComponent(const T* component) {
  return FocusOn(component ? &component->gameObject() : nullptr);
}

// Points at the object holding a fixed component's object (a label's row).
template <typename T>
std::function<engine::GameObject*()> FocusOnParentOf(const T* component) {
  engine::Transform* parent = component ? component->transform().parent() : nullptr;
  return FocusOn(parent ? &parent->gameObject() : nullptr);
}

// Where the shown ones of these objects are on the screen: what a step's
// sentence talks about, which its bubble keeps clear of.
inline std::function<std::vector<engine::Rect>()> Explained(std::vector<std::function<engine::GameObject*()>> objects) {
  return [objects] {
    std::vector<engine::Rect> rects;
    for (const auto& find : objects) {
      engine::GameObject* object = find();
      const engine::RectTransform* rect = object && object->activeInHierarchy() ? engine::RectTransform::Of(*object) : nullptr;
      if (rect) rects.push_back(rect->worldRect());
    }
    return rects;
  };
}

}  // namespace Scene::TutorialParts
