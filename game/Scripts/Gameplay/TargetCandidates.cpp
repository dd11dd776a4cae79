/*
 * Shares one candidate list and its grid among callers that ask with the same tag pair. Each pair
 * gets its own entry on first use, refilled when the scene, frame count or game time differs from
 * its last fill.
 */
#include "Scripts/Gameplay/TargetCandidates.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace Gameplay {

namespace {
struct Cached {
  std::string tag, lastTag;
  std::uint64_t scene = 0;
  std::uint64_t frame = 0;
  double time = -1;
  TargetCandidates candidates;
};
}  // namespace

const TargetCandidates& TargetCandidates::ThisFrame(engine::Scene& scene, std::string_view tag,
                                                    std::string_view lastTag) {
  // Asked by every unit every frame with one of very few tag pairs: a short
  // list compared by text, without building a key.
  static std::vector<std::unique_ptr<Cached>> caches;
  Cached* found = nullptr;
  for (const auto& c : caches) {
    if (c->tag == tag && c->lastTag == lastTag) {
      found = c.get();
      break;
    }
  }
  if (!found) {
    // Entries are held by pointer, so a reference already returned stays valid when the vector
    // grows for another pair.
    caches.push_back(std::make_unique<Cached>());
    found = caches.back().get();
    found->tag = tag;
    found->lastTag = lastTag;
  }
  Cached& c = *found;
  if (c.scene != scene.id() || c.frame != engine::Time::frameCount() || c.time != engine::Time::time()) {
    c.scene = scene.id();
    c.frame = engine::Time::frameCount();
    c.time = engine::Time::time();
    c.candidates.list = scene.FindGameObjectsWithTag(c.tag);
    c.candidates.last = scene.FindWithTag(c.lastTag);
    // Joins the list before the grid is built, so the grid is built with it too.
    if (c.candidates.last) c.candidates.list.push_back(c.candidates.last);
    c.candidates.grid.Build(c.candidates.list);
  }
  return c.candidates;
}

}  // namespace Gameplay
