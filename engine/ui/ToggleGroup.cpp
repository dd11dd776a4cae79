/*
 * Keeps handles to the toggles that joined and, when one turns on, switches the others off through
 * their own SetIsOn.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

Toggle* ToggleGroup::ActiveToggle() const {
  for (const auto& h : toggles_) {
    if (Toggle* t = h.get(); t && t->isOn()) return t;
  }
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  // Walks a copy, because listeners run inside SetIsOn and may add or remove toggles, which would
  // invalidate the iterators.
  for (const auto& h : std::vector<Handle<Toggle>>(toggles_)) {
    if (Toggle* t = h.get()) t->SetIsOn(false, notify);
  }
}

void ToggleGroup::Register(Toggle* t) {
  Handle<Toggle> h(t);
  if (std::find(toggles_.begin(), toggles_.end(), h) == toggles_.end()) toggles_.push_back(h);
}

void ToggleGroup::Unregister(Toggle* t) {
  Handle<Toggle> h(t);
  // Empty handles are swept out along with t.
  std::erase_if(toggles_, [&](const Handle<Toggle>& x) { return x == h || !x; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
  for (const auto& h : std::vector<Handle<Toggle>>(toggles_)) {
    Toggle* t = h.get();
    if (t && t != on) t->SetIsOn(false, notify);
  }
}

}  // namespace engine
