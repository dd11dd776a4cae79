#pragma once

namespace engine {
class Scene;
}

namespace Scene {

// The question the game asks once on a desktop, "Notify you when a chest is
// ready?", on a layer of its own above the tutorial. It covers only its own
// card, so the menu and the tutorial's taps stay reachable while it waits.
void BuildNotificationPermissionDialog(engine::Scene& scene);

}  // namespace Scene
