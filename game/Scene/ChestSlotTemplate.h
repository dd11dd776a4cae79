#pragma once

#include "engine/core/ObjectTemplate.h"

namespace Scene {

// The object template of one chest slot view (240×320): a button carrying
// the ChestController, with its empty, idle, running and ready looks.
engine::ObjectTemplate ChestSlotTemplate();

}  // namespace Scene
