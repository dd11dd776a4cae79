#include "engine/ui/Button.h"

#include "engine/core/Scene.h"

namespace engine {

bool Button::Click() {
  if (!IsInteractable()) return false;
  // Code may click between frames; what the handlers destroy waits for them all.
  Scene::HandlerScope hold(scene());
  Press();
  return true;
}

}  // namespace engine
