#include "Scene/BattleStateDump.h"
#include "Scene/GameScene.h"
#include "Scene/GameStateDump.h"
#include "app/AppMain.h"
#include "app/StateDump.h"

namespace {
// The game's one scene, and its fields in the automation state.
void BuildMergekeep(engine::Scene& scene) {
  Scene::BuildGameScene(scene);
  app::StateDump::RegisterTopLevel("game", [] { return Scene::GameStateDump::Collect(); });
  app::StateDump::RegisterTopLevel("battleState", [] { return Scene::BattleStateDump::Collect(); });
}
}  // namespace

int main(int argc, char** argv) { return app::AppMain::Run(argc, argv, BuildMergekeep); }
