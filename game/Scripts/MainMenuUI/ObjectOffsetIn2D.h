#pragma once

namespace engine {
class GameObject;
}

namespace MainMenuUI {

// An object pinned to a screen edge, offsetX world units from it.
struct ObjectOffsetIn2D {
  engine::GameObject* gameObject = nullptr;
  float offsetX = 0;
};

}  // namespace MainMenuUI
