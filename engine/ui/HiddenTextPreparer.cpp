#include "engine/ui/HiddenTextPreparer.h"

#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// The texts below o that the canvas does not draw now: all of them once o or
// a parent on the way is inactive.
void Gather(GameObject& o, bool hidden, std::vector<Handle<Text>>& out) {
  if (o.destroyPending()) return;
  hidden = hidden || !o.activeSelf();
  if (hidden) {
    for (Text* t : o.GetComponents<Text>()) out.emplace_back(t);
  }
  for (Transform* child : o.transform().children()) Gather(child->gameObject(), hidden, out);
}

}  // namespace

void HiddenTextPreparer::Collect(const Scene& scene) {
  texts_.clear();
  next_ = 0;
  for (Canvas* c : Canvas::RootCanvases(scene)) Gather(c->gameObject(), false, texts_);
}

int HiddenTextPreparer::Step(const Scene& scene, Renderer& renderer, double budgetSeconds) {
  if (!passUnderWay_) {
    if (idleSteps_-- > 0) return 0;
    Collect(scene);
    passUnderWay_ = true;
  }
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(budgetSeconds));
  int prepared = 0;
  while (next_ < texts_.size() && Clock::now() < end) {
    // A text destroyed since the pass began is skipped.
    if (const Text* t = texts_[next_].get()) {
      t->Prepare(renderer);
      ++prepared;
    }
    ++next_;
  }
  if (next_ >= texts_.size()) {
    passUnderWay_ = false;
    idleSteps_ = kStepsBetweenPasses;
  }
  return prepared;
}

}  // namespace engine
