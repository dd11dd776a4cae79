#include "Scripts/Gameplay/DeactivateSelfObject.h"

#include "engine/core/GameObject.h"

namespace Gameplay {

// Registered at once so an animator can name it before the object first wakes.
DeactivateSelfObject::DeactivateSelfObject() { RegisterOperation("deactivateMe", [this] { deactivateMe(); }); }

void DeactivateSelfObject::deactivateMe() { gameObject().SetActive(false); }

}  // namespace Gameplay
