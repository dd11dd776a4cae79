/*
 * Keeps one list of enabled popups, shared by all instances, and lets a back key press run the
 * close action of the last one enabled. Enabling adds a popup and disabling removes it.
 */
#include "Scripts/MainMenuUI/PopupBackKey.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Time.h"

namespace MainMenuUI {

namespace {
// The popups showing, in the order they opened: the last is on top.
std::vector<PopupBackKey*>& Shown() {
  static std::vector<PopupBackKey*> shown;
  return shown;
}
std::uint64_t& HandledFrame() {
  static std::uint64_t frame = UINT64_MAX;
  return frame;
}
}  // namespace

void PopupBackKey::OnEnable() { Shown().push_back(this); }

void PopupBackKey::OnDisable() { std::erase(Shown(), this); }

void PopupBackKey::Update() {
  if (!engine::Input::GetKeyDown(engine::Key::Escape)) return;
  // Several popups can see the same press in one frame; the first to run claims the frame, so the
  // others do not close the next one down.
  if (HandledFrame() == engine::Time::frameCount() || Shown().empty()) return;
  HandledFrame() = engine::Time::frameCount();
  PopupBackKey* top = Shown().back();
  if (top->close) top->close();
}

}  // namespace MainMenuUI
