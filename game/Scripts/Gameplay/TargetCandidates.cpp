#include "Scripts/Gameplay/TargetCandidates.h"

#include <map>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace Gameplay {

namespace {
struct Cached {
  std::uint64_t scene = 0;
  std::uint64_t frame = 0;
  double time = -1;
  TargetCandidates candidates;
};
}  // namespace

const TargetCandidates& TargetCandidates::ThisFrame(engine::Scene& scene, const std::string& tag,
                                                    const std::string& lastTag) {
  static std::map<std::string, Cached> caches;
  Cached& c = caches[tag + "|" + lastTag];
  if (c.scene != scene.id() || c.frame != engine::Time::frameCount() || c.time != engine::Time::time()) {
    c.scene = scene.id();
    c.frame = engine::Time::frameCount();
    c.time = engine::Time::time();
    c.candidates.list = scene.FindGameObjectsWithTag(tag);
    c.candidates.last = scene.FindWithTag(lastTag);
    if (c.candidates.last) c.candidates.list.push_back(c.candidates.last);
    c.candidates.grid.Build(c.candidates.list);
  }
  return c.candidates;
}

}  // namespace Gameplay
