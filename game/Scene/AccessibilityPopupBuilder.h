#pragma once

namespace engine {
class GameObject;
}

namespace Scene {

// The "AccessibilityPopup" page of the settings: text size, battle speed,
// music and effects volumes, reduced motion and tap-for-auto-summon, hidden
// until the settings popup's "Accessibility" button opens it. Returns the sheet.
engine::GameObject& BuildAccessibilityPopup(engine::GameObject& layer);

}  // namespace Scene
