#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

namespace engine {

// Keeps the pictures' pixels (rasters and the textures made from them) under
// a byte budget. Each raster is known by a key with the bytes it holds and
// the frame it was last drawn in; once the total is over the budget, the
// least recently drawn go first, but never one drawn in the current frame, so
// nothing on screen loses its pixels. A raster held but never drawn yet (one
// prepared ahead) counts as drawn in the frame it came in. The budget only
// chooses: whoever owns the pixels frees them and says so with Forget.
class RasterBudget {
 public:
  explicit RasterBudget(std::size_t maxBytes) : maxBytes_(maxBytes) {}

  // The raster for key now holds bytes (replacing what was noted before).
  // Pixels that just came in count as used in this frame.
  void Hold(std::uint64_t key, std::size_t bytes);
  // Drawn in the current frame: the most recently used now.
  void Drawn(std::uint64_t key);
  // Its pixels are gone (evicted, or the picture itself is).
  void Forget(std::uint64_t key);
  // The next frame begins.
  void NextFrame() { ++frame_; }

  // The keys to free, least recently drawn first, so that what stays is
  // within the budget; a key drawn in this frame (or the kept frames before
  // it) is never among them, so the rest may stay over it. The keys are
  // forgotten as they are returned.
  std::vector<std::uint64_t> TakeOverBudget();

  // Pictures drawn in the last frames frames before this one are kept as
  // well: a picture shown every few frames (a blinking badge, an animation's
  // pose) would otherwise be freed and rasterised again over and over while
  // the pictures on screen need more than the budget. 0 by default.
  void SetKeepFrames(std::uint64_t frames) { keepFrames_ = frames; }

  bool holds(std::uint64_t key) const { return index_.contains(key); }
  std::size_t bytes() const { return bytes_; }
  std::size_t maxBytes() const { return maxBytes_; }
  void SetMaxBytes(std::size_t maxBytes) { maxBytes_ = maxBytes; }
  std::size_t size() const { return order_.size(); }
  std::uint64_t frame() const { return frame_; }

 private:
  struct Entry {
    std::uint64_t key;
    std::size_t bytes;
    std::uint64_t frame;  // last drawn (or came in)
  };
  using Iter = std::list<Entry>::iterator;
  void Touch(Iter it);

  std::size_t maxBytes_;
  std::size_t bytes_ = 0;
  std::uint64_t frame_ = 0;
  std::uint64_t keepFrames_ = 0;
  std::list<Entry> order_;  // most recently drawn first
  std::unordered_map<std::uint64_t, Iter> index_;
};

}  // namespace engine
