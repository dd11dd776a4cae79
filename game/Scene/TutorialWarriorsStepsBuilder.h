#pragma once

#include "Scene/TutorialStepParts.h"

namespace Scene {

// Steps 6 to 9, in the warriors menu: opening the menu and the card of the
// warrior the tutorial levels up, its info popup and the level-up, with a
// hint that points the way back to the battle tab. They stay out of `steps`
// when the warriors menu or the tab bar is missing.
void BuildWarriorsTutorialSteps(engine::GameObject& layer, engine::Scene& scene, TutorialParts::StepList& steps);

}  // namespace Scene
