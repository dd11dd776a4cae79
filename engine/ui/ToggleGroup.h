#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Toggle;

// At most one toggle of the group is on: turning one on turns the others off.
// With allowSwitchOff false a tap on the toggle that is on does not turn it off.
class ToggleGroup : public Component {
 public:
  const char* typeName() const override { return "ToggleGroup"; }

  bool allowSwitchOff = false;

  Toggle* ActiveToggle() const;
  bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }
  void SetAllTogglesOff(bool notify = true);
  const std::vector<Handle<Toggle>>& toggles() const { return toggles_; }

 private:
  friend class Toggle;
  void Register(Toggle* t);
  void Unregister(Toggle* t);
  // Called when t turned on: the others go off.
  void NotifyToggleOn(Toggle* t, bool notify);
  std::vector<Handle<Toggle>> toggles_;
};

}  // namespace engine
