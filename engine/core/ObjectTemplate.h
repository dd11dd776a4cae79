#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;
class Scene;
class Transform;

// An object template ("prefab"): builds a fresh object tree under parent.
struct ObjectTemplate {
  std::string path;
  std::function<GameObject*(Scene& scene, Transform* parent)> build;
};

}  // namespace engine
