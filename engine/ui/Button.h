#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A tap target. onClick runs on a tap (down and up on the button without a
// drag) and when code calls Click(), as the tutorial and the automation
// script do.
class Button : public Selectable {
 public:
  const char* typeName() const override { return "Button"; }

  Event<> onClick;

  // Runs the click handlers as a tap would; does nothing (and returns false)
  // when the button is not interactable, inactive or disabled.
  bool Click();

 protected:
  void Press() override { onClick.Invoke(); }
};

}  // namespace engine
