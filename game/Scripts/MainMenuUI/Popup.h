#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace MainMenuUI {

// Marks the root of a popup (or of a notice, a toast): while its object
// shows, the popup is open. The open popups form a stack in the order they
// opened, the last on top; the state dump lists them that way, and the
// popup queue waits until no popup is open.
class Popup : public engine::Component {
 public:
  const char* typeName() const override { return "Popup"; }

  // The name the popup is listed by; its object's name when empty.
  std::string popupName;
  // A notice shows over the screen without taking it: it is listed while it
  // shows, but never keeps a waiting popup from opening.
  bool notice = false;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  const std::string& Name() const;

  // The popups and notices showing, in the order they opened: the last is on top.
  static std::vector<const Popup*> Open();
  // Whether a popup (a notice does not count) shows.
  static bool AnyOpen();
};

}  // namespace MainMenuUI
