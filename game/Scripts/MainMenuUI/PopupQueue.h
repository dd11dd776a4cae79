#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace MainMenuUI {

// One popup at a time: a popup asked for while another one is open waits
// here, and the waiting ones open in the order they were asked for, each
// once the screen has no popup left. Lives on the main menu, so nothing
// opens while a battle is on.
class PopupQueue : public engine::Component {
 public:
  const char* typeName() const override { return "PopupQueue"; }

  // The queue of the main menu; null before it is built.
  static PopupQueue* instance;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // Opens the popup at once when no popup is open and none waits, else
  // queues it. `open` opens it and is called exactly once, or never when the
  // queue is cleared first; it may find that it has nothing to show anymore.
  void Open(std::string name, std::function<void()> open);
  // Forgets every waiting popup (a reset of the progress).
  void Clear();
  // The names of the waiting popups, the next first.
  std::vector<std::string> Waiting() const;

  // Through the queue when there is one, else at once.
  static void OpenWhenFree(std::string name, std::function<void()> open);
  // A popup that belongs to the screen or popup it is asked from (the odds
  // of a chest popup, of the summon) opens at once over it, also while other
  // popups wait: those open once it and the popup under it have closed. It
  // lists on top of the popups, the back key closes it first, and closed it
  // leaves the popup under it as it was, the focus back on what opened it.
  static void OpenOver(const std::string& name, const std::function<void()>& open);

 private:
  struct Request {
    std::string name;
    std::function<void()> open;
  };
  std::deque<Request> _waiting;
};

}  // namespace MainMenuUI
