#pragma once

#include "Scene/TutorialStepParts.h"

namespace GameManager {
class GameManagerController;
}

namespace Scene {

// Steps 2 to 5, on the end-of-battle popup and the battle screen: collecting
// the first battle's reward, the world reward, and starting and opening the
// first chest. They stay out of `steps` when the battle screen is missing.
void BuildMenuTutorialSteps(engine::GameObject& layer, engine::Scene& scene,
                            GameManager::GameManagerController& manager, TutorialParts::StepList& steps);

}  // namespace Scene
