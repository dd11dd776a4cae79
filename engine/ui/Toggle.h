#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

// An on/off switch. A tap flips it (inside a group that does not allow
// switching off, tapping the one that is on keeps it on; code may still turn
// it off with SetIsOn). The optional graphic
// (a check mark) is enabled exactly while the toggle is on.
class Toggle : public Selectable {
 public:
  const char* typeName() const override { return "Toggle"; }

  bool isOn() const { return isOn_; }
  // notify false changes the state without raising onValueChanged (loading a stored setting).
  void SetIsOn(bool value, bool notify = true);

  Event<bool> onValueChanged;

  Graphic* graphic() const;
  void SetGraphic(Graphic* g);
  ToggleGroup* group() const;
  // Joins the group (leaving any other); a toggle that is on turns the others of the group off.
  void SetGroup(ToggleGroup* group);

  void OnDestroy() override;

 protected:
  void Press() override;

 private:
  friend class ToggleGroup;
  void ApplyGraphic();
  bool isOn_ = false;
  Handle<Graphic> graphic_;
  Handle<ToggleGroup> group_;
};

}  // namespace engine
