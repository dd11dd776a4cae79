/*
 * Runs popup requests in turn: one made while nothing is open or waiting runs at once, and the
 * others join a list that Update takes from the front. Static callers reach the queue through the
 * instance, which Awake sets and OnDestroy clears.
 */
#include "Scripts/MainMenuUI/PopupQueue.h"

#include "Scripts/MainMenuUI/Popup.h"
#include "engine/core/Debug.h"

namespace MainMenuUI {

PopupQueue* PopupQueue::instance = nullptr;

void PopupQueue::Awake() {
  if (!instance) instance = this;
}

void PopupQueue::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void PopupQueue::Open(std::string name, std::function<void()> open) {
  // Checking the waiting list too stops a new request from overtaking older ones.
  if (_waiting.empty() && !Popup::AnyOpen()) {
    if (open) open();
    return;
  }
  _waiting.push_back({std::move(name), std::move(open)});
}

// One popup a frame at most: the one just opened is open by the next look.
void PopupQueue::Update() {
  if (_waiting.empty() || Popup::AnyOpen()) return;
  // The request leaves the list before it runs, so its callback can queue or clear others.
  Request next = std::move(_waiting.front());
  _waiting.pop_front();
  if (next.open) next.open();
}

void PopupQueue::Clear() { _waiting.clear(); }

std::vector<std::string> PopupQueue::Waiting() const {
  std::vector<std::string> names;
  for (const Request& request : _waiting) names.push_back(request.name);
  return names;
}

void PopupQueue::OpenWhenFree(std::string name, std::function<void()> open) {
  if (instance) {
    instance->Open(std::move(name), std::move(open));
  } else if (open) {
    open();
  }
}

void PopupQueue::OpenOver(const std::string& name, const std::function<void()>& open) {
  if (!open) return;
  engine::Debug::Log("Popup " + name + " opens over " + (Popup::Open().empty() ? std::string("the screen") : Popup::Open().back()->Name()));
  open();
}

}  // namespace MainMenuUI
