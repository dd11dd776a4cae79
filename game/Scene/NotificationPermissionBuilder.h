#pragma once

namespace engine {
class Scene;
}

namespace Scene {

// The question the game asks once on a desktop, "Notify you when a chest is
// ready?", on a layer of its own. It shows once the tutorial is over and the
// battle tab is free, and covers only its own card.
void BuildNotificationPermissionDialog(engine::Scene& scene);

}  // namespace Scene
