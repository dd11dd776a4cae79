/*
 * Answers the demo button and reports the demo's state. Awake must run after the scene builder has
 * set the handles, since it reads the knight's resting scale and writes the first counter text. A
 * click then starts tweens, an animation, a sound and a delayed status line side by side. The
 * handles are tested before use, so a scene without one of these parts still runs.
 */
#include "app/DemoController.h"

#include "app/StateDump.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace app {

namespace {
constexpr const char* kClickSound = "Audio/Demo/click";
}

void DemoController::Awake() {
  awakeWall_ = engine::Time::UnixNowPrecise();
  if (knight) knightScale_ = knight->localScale();
  clickClip_ = engine::AudioClip::Load(kClickSound);
  if (!clickClip_) engine::Debug::LogWarning(std::string("Demo: no sound at ") + kClickSound);
  // The callback holds a handle, not a bare pointer, so a dump taken after this component is gone
  // yields null.
  StateDump::Register("demo", [h = engine::Handle<DemoController>(this)] {
    return h ? h->State() : nlohmann::ordered_json(nullptr);
  });
  ShowCount(0);
}

void DemoController::OnDestroy() { StateDump::Unregister("demo"); }

void DemoController::OnApplicationPause(bool paused) {
  paused_ = paused;
  SetStatus(paused ? "Paused" : "Welcome back");
}

void DemoController::OnDemoClicked() {
  const int click = ++clicks_;

  if (engine::Transform* k = knight.get()) {
    // A click during the last one's tweens finishes them first, so the walk
    // stays on its steps and the bump never grows.
    engine::Tween::Kill(&k->gameObject(), true);
    // Finishing the bump can run its OnComplete, which starts the shrink tween. This second call
    // drops that one unfinished, and the next line restores the resting size directly.
    engine::Tween::Kill(&k->gameObject(), false);
    k->SetLocalScale(knightScale_);
    engine::Vector3 to = k->position();
    // From -3 the stops are -1.5, 0, 1.5 and 3; the next would be 4.5, so the knight goes back to
    // -3. The 0.01 keeps a small float error from skipping the stop at 3.
    to.x = to.x + kStep > kRightmost + 0.01f ? kLeftmost : to.x + kStep;
    engine::Tween::Move(k, to, 0.4f).SetEase(engine::Ease::OutBack);
    engine::Tween::Scale(k, knightScale_ * 1.25f, 0.12f).OnComplete([h = knight, rest = knightScale_] {
      if (h) engine::Tween::Scale(h.get(), rest, 0.2f);
    });
  }
  if (engine::Text* c = counter.get()) {
    // Counting starts from the number on show, not from the previous click's target, so a quick
    // second click does not make the counter jump.
    engine::Tween::ToInt(
        &c->gameObject(), [this] { return shown_; }, [this](int v) { ShowCount(v); }, click, 0.4f)
        .SetEase(engine::Ease::Linear);
  }
  if (engine::Animator* a = knightAnimator.get()) a->Play("Cheer");
  if (engine::AudioSource* s = sound.get(); s && clickClip_) s->PlayOneShot(clickClip_);
  engine::Haptics::Play(engine::HapticPreset::Tap);

  // Drops a report that is still waiting: clicks at 0 s and 0.3 s give one report, at 0.8 s.
  StopAllRoutines();
  StartRoutine(ReportClick(click));
}

engine::Routine DemoController::ReportClick(int click) {
  SetStatus("Working...");
  co_await engine::WaitForSeconds{kStatusDelay};
  SetStatus("Clicked " + std::to_string(click) + (click == 1 ? " time" : " times"));
}

void DemoController::ShowCount(int value) {
  shown_ = value;
  if (engine::Text* c = counter.get()) c->SetText("Clicks: " + std::to_string(value));
}

void DemoController::SetStatus(const std::string& text) {
  if (engine::Text* s = status.get()) s->SetText(text);
}

nlohmann::ordered_json DemoController::State() const {
  nlohmann::ordered_json j;
  j["clicks"] = clicks_;
  j["shown"] = shown_;
  j["knightX"] = knight ? StateDump::Round(knight->position().x) : 0.0;
  j["knightState"] = knightAnimator ? knightAnimator->currentState() : std::string();
  j["cheers"] = cheers_;
  j["status"] = status ? status->text() : std::string();
  j["paused"] = paused_;
  j["listScroll"] = list ? StateDump::Round(list->verticalNormalizedPosition()) : 0.0;
  j["wallElapsed"] = StateDump::Round(engine::Time::UnixNowPrecise() - awakeWall_);
  return j;
}

}  // namespace app
