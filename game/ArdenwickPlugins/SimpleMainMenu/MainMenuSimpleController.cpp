/*
 * Switches between menu tabs with a cross-fade. A tab button's click reaches
 * ChooseMenuButtonClicked, which starts the fades and raises isMenuFading and the touch blocker; a
 * fade's completion callback then calls EndSwitch to lower both. While isMenuFading is set further
 * clicks are ignored, so every path through a switch has to end in EndSwitch. Tabs fading out wait
 * in lastMenuToCloseIndex until their callback deactivates them.
 */
#include "ArdenwickPlugins/SimpleMainMenu/MainMenuSimpleController.h"

#include "ArdenwickPlugins/SimpleMainMenu/MainMenuSimpleButtonController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITweens.h"

namespace SimpleMainMenu {

namespace {
// A tab's transparency group, added when its content has none.
engine::CanvasGroup* GroupOf(engine::GameObject* menu) {
  if (!menu) return nullptr;
  if (auto* group = menu->GetComponent<engine::CanvasGroup>()) return group;
  return menu->AddComponent<engine::CanvasGroup>();
}
}  // namespace

void MainMenuSimpleController::Awake() {
  // The first controller to wake keeps the place; a later one does not replace it.
  if (!instance) instance = this;
}

void MainMenuSimpleController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void MainMenuSimpleController::Start() {
  for (const MenuAndButtonPair& pair : menuAndButtonPairList) {
    if (pair.menuObject) pair.menuObject->SetActive(pair.isDefaultActive);
    if (pair.button) pair.button->Activate(pair.isDefaultActive);
  }
}

int MainMenuSimpleController::ActiveMenuIndex() const {
  // During a switch both tabs are active; the one fading in is the one not
  // waiting to close.
  for (int i = 0; i < static_cast<int>(menuAndButtonPairList.size()); ++i) {
    const engine::GameObject* menu = menuAndButtonPairList[static_cast<size_t>(i)].menuObject;
    if (!menu || !menu->activeSelf()) continue;
    bool closing = false;
    for (int index : lastMenuToCloseIndex) closing = closing || index == i;
    // In a switch from tab 0 to tab 2 both are active and the list holds 0, so 2 is returned.
    if (!closing) return i;
  }
  return -1;
}

void MainMenuSimpleController::EndSwitch() {
  isMenuFading = false;
  if (blockTouchPanel) blockTouchPanel->SetActive(false);
}

void MainMenuSimpleController::ShowDefaultMenuAtOnce() {
  // Emptied before the fades are killed: a fade-out callback that finds the list empty returns
  // without closing a tab.
  lastMenuToCloseIndex.clear();
  for (const MenuAndButtonPair& pair : menuAndButtonPairList) {
    if (pair.menuObject) {
      // A fade left running would go on changing the alpha that is set to 1 below.
      engine::Tween::Kill(pair.menuObject);
      if (auto* group = pair.menuObject->GetComponent<engine::CanvasGroup>()) group->alpha = 1;
      pair.menuObject->SetActive(pair.isDefaultActive);
    }
    if (pair.button) pair.button->Activate(pair.isDefaultActive);
  }
  EndSwitch();
}

void MainMenuSimpleController::ChooseMenuButtonClicked(MainMenuSimpleButtonController* button) {
  if (isMenuFading || !button) return;
  for (const MenuAndButtonPair& pair : menuAndButtonPairList) {
    if (pair.button == button && pair.menuObject && pair.menuObject->activeSelf()) return;
  }

  // Decides which fade ends the switch: the old tab's fade-out when one is open, otherwise the new
  // tab's fade-in.
  bool anyOpen = false;
  for (const MenuAndButtonPair& pair : menuAndButtonPairList) {
    anyOpen = anyOpen || (pair.button != button && pair.menuObject && pair.menuObject->activeSelf());
  }

  // The callbacks run later, when this controller may be gone, so they hold a handle and test it
  // instead of capturing this.
  const engine::Handle<MainMenuSimpleController> self(this);
  for (int i = 0; i < static_cast<int>(menuAndButtonPairList.size()); ++i) {
    const MenuAndButtonPair pair = menuAndButtonPairList[static_cast<size_t>(i)];
    if (pair.button == button) {
      if (blockTouchPanel) blockTouchPanel->SetActive(true);
      isMenuFading = true;
      if (pair.menuObject) {
        pair.menuObject->SetActive(true);
        engine::CanvasGroup* group = GroupOf(pair.menuObject);
        group->alpha = 0;
        engine::TweenHandle fadeIn = engine::UITweens::Fade(group, 1, kFadeSeconds);
        if (!anyOpen) {
          fadeIn.OnComplete([self] {
            if (MainMenuSimpleController* menu = self.get()) menu->EndSwitch();
          });
        }
      } else if (!anyOpen) {
        // With no content to fade in and no tab to fade out, no callback would come, and
        // isMenuFading would block clicks from then on.
        EndSwitch();
      }
      if (pair.button) pair.button->Activate(true);
    } else if (pair.menuObject && pair.menuObject->activeSelf()) {
      if (pair.button) pair.button->Activate(false);
      engine::CanvasGroup* group = GroupOf(pair.menuObject);
      group->alpha = 1;
      // Queued before the fade starts, since its callback takes the index from the front. Fades
      // share one duration, so the first queued is the first to close.
      lastMenuToCloseIndex.push_back(i);
      engine::UITweens::Fade(group, 0, kFadeSeconds).OnComplete([self] {
        MainMenuSimpleController* menu = self.get();
        if (!menu || menu->lastMenuToCloseIndex.empty()) return;
        const int closing = menu->lastMenuToCloseIndex.front();
        menu->lastMenuToCloseIndex.erase(menu->lastMenuToCloseIndex.begin());
        // The pair list may have changed during the fade, so the stored index is checked again
        // before use.
        if (closing >= 0 && closing < static_cast<int>(menu->menuAndButtonPairList.size())) {
          if (engine::GameObject* old = menu->menuAndButtonPairList[static_cast<size_t>(closing)].menuObject) {
            old->SetActive(false);
          }
        }
        menu->EndSwitch();
      });
    } else if (pair.button && pair.button->gameObject().activeSelf()) {
      pair.button->Activate(false);
    }
  }
}

}  // namespace SimpleMainMenu
