#include "app/AppMain.h"
#include "app/DemoScene.h"

int main(int argc, char** argv) { return app::AppMain::Run(argc, argv, app::DemoScene::Build); }
