#include "engine/ui/Button.h"

namespace engine {

bool Button::Click() {
  if (!IsInteractable()) return false;
  Press();
  return true;
}

}  // namespace engine
