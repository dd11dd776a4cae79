#include "Scene/FocusLayerBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIFactory.h"

namespace Scene {

namespace {
// Above the UI, the tutorial's layer and the notification dialog.
constexpr int kFocusCanvasOrder = 100;
}  // namespace

void BuildFocusLayer(engine::Scene& scene) {
  engine::Canvas* canvas = engine::UIFactory::CreateCanvas(scene, "FocusLayer", kFocusCanvasOrder);
  engine::GameObject& layer = canvas->gameObject();
  auto* navigator = layer.AddComponent<engine::FocusNavigator>();
  // A bright gold ring, seen on the dark screens and beside the light buttons.
  for (const char* side : {"Top", "Bottom", "Left", "Right"}) {
    engine::Image* bar = engine::UIFactory::CreatePanel(&layer, std::string("FocusRing") + side, {0, 0, 10, 10},
                                                        engine::Color::FromHex("#FFE14D"));
    bar->raycastTarget = false;
    bar->gameObject().SetActive(false);
    navigator->ringSides.push_back(bar);
  }
}

}  // namespace Scene
