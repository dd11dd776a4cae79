#pragma once

#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A horizontal slider over its own rect: a touch or a drag sets the value by
// where the finger is between the rect's left and right ends, and Step moves
// it by one step (the keys' way). The value lies in 0..1 in `steps` equal
// steps (0: any value). onValueChanged is raised with each change made by
// the player, not by SetValue.
class Slider : public Selectable, public IBeginDragHandler, public IDragHandler {
 public:
  const char* typeName() const override { return "Slider"; }

  int steps = 10;
  Event<float> onValueChanged;

  float value() const { return value_; }
  // Sets the value without raising onValueChanged (a view showing a stored choice).
  void SetValue(float value);
  // One step up (+1) or down (-1), as the player's choice.
  void Step(int direction);

  void OnPointerDown(const PointerEvent& e) override;
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;

 private:
  void ChooseAt(float x);
  void Choose(float value);
  float Snap(float value) const;
  float value_ = 0;
};

}  // namespace engine
