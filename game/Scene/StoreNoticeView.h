#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"

namespace Scene {

// The notice over the top of the screen that tells the player when progress
// cannot be saved (read-only store, unusable save folder, a lock held by
// another program), naming the file, or that a damaged store was replaced by
// what could be read of it. It follows the store: it appears when a problem
// starts (a lock taken mid-session) and goes when the problem does; OK hides
// the current text until another one comes.
class StoreNoticeView : public engine::Component {
 public:
  const char* typeName() const override { return "StoreNoticeView"; }

  engine::Handle<engine::GameObject> StoreNoticePanel;
  engine::Handle<engine::Text> StoreNoticeText;

  void Update() override;
  void OkClicked();

  // Builds the hidden panel with its view on a canvas of its own, above every
  // other layer (the tutorial's too): what the store says is always seen.
  static void Build(engine::Scene& scene);

 private:
  std::string shown_;
  std::string dismissed_;
};

}  // namespace Scene
