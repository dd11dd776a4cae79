/*
 * Passes load and save calls straight to GlobalVars, which holds the settings and does the work.
 */
#include "Scripts/Utilities/LoadAndSaveGameData.h"

#include "Scripts/Utilities/GlobalVars.h"

namespace Utilities {

void LoadAndSaveGameData::Start() { GlobalVars::LoadGameData(); }
bool LoadAndSaveGameData::loadGameData() { return GlobalVars::LoadGameData(); }
void LoadAndSaveGameData::saveGameData() { GlobalVars::SaveGameData(); }

}  // namespace Utilities
