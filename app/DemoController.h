#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "nlohmann/json.hpp"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class ScrollView;
class Text;
class Transform;
}  // namespace engine

namespace app {

// The demo scene's one behaviour: every click of DemoButton moves and bumps
// the knight (tweens), counts the counter up (an integer tween), makes the
// knight cheer (its animator, whose cheer calls back here), plays the click
// sound, and runs a routine that reports the click on the status line half a
// second later. It also tells the state dump what the demo shows.
class DemoController : public engine::Component {
 public:
  const char* typeName() const override { return "DemoController"; }

  // Set by the scene builder before the scene wakes.
  engine::Handle<engine::Transform> knight;
  engine::Handle<engine::Animator> knightAnimator;
  engine::Handle<engine::Text> counter;
  engine::Handle<engine::Text> status;
  engine::Handle<engine::ScrollView> list;
  engine::Handle<engine::AudioSource> sound;

  // The knight walks this far a click, and turns back at the edge.
  static constexpr float kStep = 1.5f;
  static constexpr float kLeftmost = -3.0f;
  static constexpr float kRightmost = 3.0f;
  static constexpr float kStatusDelay = 0.5f;

  // DemoButton's click.
  void OnDemoClicked();
  // The knight animator's cheer event.
  void OnCheer() { ++cheers_; }

  int clicks() const { return clicks_; }
  nlohmann::ordered_json State() const;

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  engine::Routine ReportClick(int click);
  void ShowCount(int value);
  void SetStatus(const std::string& text);

  int clicks_ = 0;
  int shown_ = 0;  // what the counter shows while it counts up
  int cheers_ = 0;
  bool paused_ = false;
  engine::Vector3 knightScale_{1, 1, 1};  // its size at rest
  double awakeWall_ = 0;  // the wall clock when the scene woke
  std::shared_ptr<engine::AudioClip> clickClip_;
};

}  // namespace app
