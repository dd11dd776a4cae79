#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Renderer;
class Scene;
class Text;

// Rasterises, between frames, the texts of what the UI does not show yet:
// every text below an inactive object of a canvas (a closed popup, the other
// tab, a hidden banner), so the frame that first shows it does not lay out
// and draw its glyphs while the player waits. Each Step does a slice of the
// work within the time it is given; a pass over the scene starts again now
// and then, for texts set or built since.
class HiddenTextPreparer {
 public:
  // Steps between the end of one pass and the start of the next.
  static constexpr int kStepsBetweenPasses = 300;

  // Prepares hidden texts for up to budgetSeconds; how many it prepared.
  int Step(const Scene& scene, Renderer& renderer, double budgetSeconds);
  // Texts found by the pass under way (tests).
  std::size_t found() const { return texts_.size(); }

 private:
  void Collect(const Scene& scene);

  std::vector<Handle<Text>> texts_;
  std::size_t next_ = 0;
  int idleSteps_ = 0;
  bool passUnderWay_ = false;
};

}  // namespace engine
