/*
 * Schedules the object's own delayed removal once, when the component starts.
 */
#include "Scripts/Gameplay/HitEffectParticleController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Gameplay {

void HitEffectParticleController::Start() { scene().Destroy(&gameObject(), timeToDestroy); }

}  // namespace Gameplay
