/*
 * Holds the on/off state and passes a change to the graphic, then the group, then the listeners.
 * Taps reach SetIsOn through Press, which applies the group's switch-off rule first.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetIsOn(bool value, bool notify) {
  if (value == isOn_) return;
  ToggleGroup* g = group_.get();
  isOn_ = value;
  ApplyGraphic();
  // The others go off, raising their events if notify is set, before this toggle raises its own.
  if (value && g) g->NotifyToggleOn(this, notify);
  if (notify) onValueChanged.Invoke(value);
}

Graphic* Toggle::graphic() const { return graphic_.get(); }
ToggleGroup* Toggle::group() const { return group_.get(); }

void Toggle::SetGraphic(Graphic* g) {
  graphic_ = g;
  ApplyGraphic();
}

void Toggle::ApplyGraphic() {
  if (Graphic* g = graphic_.get()) g->SetEnabled(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.get()) old->Unregister(this);
  group_ = group;
  if (group) {
    group->Register(this);
    // Joining while on raises the events of the toggles it turns off.
    if (isOn_) group->NotifyToggleOn(this, true);
  }
}

void Toggle::Press() {
  const ToggleGroup* g = group_.get();
  if (isOn_ && g && !g->allowSwitchOff) return;
  SetIsOn(!isOn_);
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group_.get()) g->Unregister(this);
}

}  // namespace engine
