/*
 * Shows health through the bars' x scale: UpdateValue sets the red bar at once, and Update eases
 * the white one towards it frame by frame.
 */
#include "Scripts/Gameplay/HealthBarScript.h"

#include <string>

#include "Scripts/Utilities/MathUtilities.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Gameplay {

void HealthBarScript::UpdateValue(float newValue) {
  if (newValue < 1 && !gameObject().activeSelf()) gameObject().SetActive(true);
  _currentValue = newValue;
  if (!RedBar) {
    engine::Debug::LogError("HealthBarScript on " + gameObject().name() + " has no RedBar");
    return;
  }
  RedBar->SetLocalScale({newValue, 1, 1});
}

void HealthBarScript::Update() {
  if (!WhiteBar || !RedBar) return;
  // _velocity carries over between frames, so a new hit bends the running drain instead of
  // restarting it.
  WhiteBar->SetLocalScale(Utilities::MathUtilities::SmoothDamp(WhiteBar->localScale(), RedBar->localScale(),
                                                               _velocity, SmoothTime, engine::Time::deltaTime()));
}

}  // namespace Gameplay
