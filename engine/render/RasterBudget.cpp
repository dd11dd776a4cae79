/*
 * Keeps one list node per raster, most recently used at the front, and a map from key to node so a
 * lookup needs no walk. Every insert, resize and removal also adjusts the running byte total,
 * which eviction from the back relies on.
 */
#include "engine/render/RasterBudget.h"

namespace engine {

void RasterBudget::Touch(Iter it) {
  it->frame = frame_;
  // splice relinks the node without copying it, so the iterator held in index_ stays valid.
  order_.splice(order_.begin(), order_, it);
}

void RasterBudget::Hold(std::uint64_t key, std::size_t bytes) {
  if (auto it = index_.find(key); it != index_.end()) {
    bytes_ = bytes_ - it->second->bytes + bytes;
    it->second->bytes = bytes;
    Touch(it->second);
    return;
  }
  order_.push_front(Entry{key, bytes, frame_});
  index_.emplace(key, order_.begin());
  bytes_ += bytes;
}

void RasterBudget::Drawn(std::uint64_t key) {
  if (auto it = index_.find(key); it != index_.end()) Touch(it->second);
}

void RasterBudget::Forget(std::uint64_t key) {
  auto it = index_.find(key);
  if (it == index_.end()) return;
  bytes_ -= it->second->bytes;
  order_.erase(it->second);
  index_.erase(it);
}

std::vector<std::uint64_t> RasterBudget::TakeOverBudget() {
  std::vector<std::uint64_t> out;
  while (bytes_ > maxBytes_ && !order_.empty()) {
    Entry& oldest = order_.back();
    // Everything before the oldest was drawn at least as recently.
    if (oldest.frame + keepFrames_ >= frame_) break;
    out.push_back(oldest.key);
    Forget(oldest.key);
  }
  return out;
}

}  // namespace engine
