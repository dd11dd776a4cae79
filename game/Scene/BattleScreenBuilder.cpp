/*
 * Assembles the home tab's battle screen in code and connects it to a BattleMenuController added
 * to the same tab. The controller is created first, because each build step stores the objects,
 * texts and buttons it makes in the controller's fields. World pictures are not made here; the
 * controller receives a function that adds one world's backdrop and boss when called. Clicks go
 * the other way, through handles that are checked before each call, and the unlock animation
 * reports its end to the controller in the same way.
 */
#include "Scene/BattleScreenBuilder.h"

#include <cmath>
#include <string>

#include "Scene/ChestSlotTemplate.h"
#include "Scene/MainMenuParts.h"
#include "Scripts/Audio/AudioManager.h"
#include "Scripts/MainMenuUI/BattleMenuController.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace Scene {

namespace {
using namespace MainMenu;
using engine::GameObject;
using engine::Rect;
using engine::UIFactory;

// The stage is placed in the tab's space, while rects inside it start again from its own corner.
// The boss is centred across it: 290 + 380 + 290 = 960.
constexpr Rect kStage{60, 430, 960, 660};
constexpr Rect kBossPicture{290, 90, 380, 380};
// The unlock animation: the padlock shakes, then bursts away (seconds).
constexpr float kUnlockSeconds = 1.6f;
// Splits the animation into its two phases and also times the sound, so picture and sound move
// together when it changes.
constexpr float kUnlockShakeEnd = 0.55f;

// World 0 has its own file name; other worlds follow the number, so 3 gives
// "Sprites/Units/Enemies/boss_world_3_melee".
std::string BossSprite(int world) {
  return world == 0 ? "Sprites/Units/Enemies/boss_tutorial_0_melee"
                    : "Sprites/Units/Enemies/boss_world_" + std::to_string(world) + "_melee";
}

// The backdrop and boss parents are created before the frame and the name plate, so pictures added
// to them later still lie beneath both.
void BuildStage(GameObject& screen, MainMenuUI::BattleMenuController& menu) {
  GameObject& stage = UIFactory::CreateRect(&screen, "Stage", kStage)->gameObject();
  // The function stored in the controller keeps references to these two objects, so it may run
  // only while they exist.
  GameObject& environments = UIFactory::CreateStretched(&stage, "EnvironmentsParent")->gameObject();
  GameObject& bosses = UIFactory::CreateStretched(&stage, "BossesParent")->gameObject();
  // One backdrop and one boss per world of the data; the battle screen shows the current one.
  menu.addWorldStage = [&environments, &bosses](int w) {
    Decoration(&environments, "Environment_World_" + std::to_string(w) + "_BG", {0, 0, kStage.w, kStage.h},
               MenuSprite("StageBackdrop_" + std::to_string(w)));
    // World 2 gives "__Boss_World_2" and "__Boss_World_2_Locked", two pictures in the same place,
    // so that one can stand in for the other.
    const std::string boss = "__Boss_World_" + std::to_string(w);
    engine::Image* shown = Decoration(&bosses, boss, kBossPicture, engine::Sprite::Load(BossSprite(w)));
    shown->preserveAspect = true;
    // A locked world's boss is a dark silhouette behind a padlock.
    engine::Image* locked = Decoration(&bosses, boss + "_Locked", kBossPicture, engine::Sprite::Load(BossSprite(w)));
    locked->preserveAspect = true;
    // The tint is nearly black, so only the outline of the same sprite remains, and the alpha of
    // 0.92 lets a little of the backdrop through.
    locked->color = engine::Color{0.06f, 0.04f, 0.09f, 0.92f};
    // A child of the silhouette, so it appears and disappears with it; 120 + 140 + 120 centres it
    // in the 380 square.
    Decoration(&locked->gameObject(), "Padlock", {120, 120, 140, 140}, UiSprite("LockIcon"));
  };
  Decoration(&stage, "StageFrame", {0, 0, kStage.w, kStage.h}, MenuSprite("StageFrame"));
  GameObject& plate = UIFactory::CreateRect(&stage, "BossPlate", {150, 548, 660, 96})->gameObject();
  Decoration(&plate, "Frame", {0, 0, 660, 96}, MenuSprite("BossPlate"));
  menu.WorldBossNameText = Label(&plate, "WorldBossNameText", {20, 8, 620, 72}, "", 42, kEmber, true);
  menu.WorldBossNameText->wrap = false;
  menu.EnvironmentsParent = &environments;
  menu.BossesParent = &bosses;
}

// The battle button and its locked look share a holder that carries the
// unlock animation; the locked look rests on the animation's first frame.
void BuildBattleButtons(GameObject& screen, MainMenuUI::BattleMenuController& menu) {
  GameObject& holder = UIFactory::CreateRect(&screen, "BattleButtonHolder", {270, 1118, 540, 180})->gameObject();

  engine::Button* battle = CaptionButton(&holder, "BattleButton", {0, 0, 540, 180}, "BATTLE", "Hud/ButtonGreen",
                                         "Menu/ButtonGreenPressed");
  const engine::Handle<MainMenuUI::BattleMenuController> handle(&menu);
  battle->onClick.Subscribe([handle] {
    if (auto* m = handle.get()) m->StartBattleClicked();
  });

  // Covers exactly the same rect as the battle button and is created after it, so it lies on top
  // while both are active.
  engine::Image* locked = Decoration(&holder, "LockedBattleButton", {0, 0, 540, 180}, MenuSprite("LockedFace"));
  GameObject& lockedObject = locked->gameObject();
  // A tap on the locked button tells how the world is unlocked.
  locked->raycastTarget = true;
  engine::Button* lockedTap = lockedObject.AddComponent<engine::Button>();
  lockedTap->transition = engine::Selectable::Transition::None;
  lockedTap->onClick.Subscribe([handle] {
    if (auto* m = handle.get()) m->LockedBattleClicked();
  });
  Label(&lockedObject, "Label", {150, 20, 360, 110}, "LOCKED", 62, engine::Color::FromHex("#B7B0C2"), true,
        engine::Alignment::MiddleLeft);
  engine::Image* padlock = Decoration(&lockedObject, "Padlock", {40, 20, 110, 110}, UiSprite("LockIcon"));
  engine::RectTransform* padlockRect = padlock->rectTransform();
  // Found by name, and the result is used without a check, so the name must match the label
  // created above.
  engine::Text* lockedLabel = lockedObject.transform().Find("Label")->gameObject().GetComponent<engine::Text>();

  auto* animator = holder.AddComponent<engine::Animator>();
  // The state gets its progress as a fraction and turns it into seconds, the unit of the phase
  // constants. The captured pointers belong to children of the holder that carries the animator.
  animator->AddState("NewWorldUnlocked", kUnlockSeconds, false,
                     [padlock, padlockRect, locked, lockedLabel](float t) {
    const float s = t * kUnlockSeconds;
    float x = 40;
    float size = 110;
    float alpha = 1;
    if (s < kUnlockShakeEnd) {
      // The swing grows from 0 to 14 units as the shake goes on: halfway, at 0.275 s, it reaches 7
      // to either side.
      x += 14 * std::sin(s * 60) * (s / kUnlockShakeEnd);
    } else {
      // Runs from 0 to 1 over the remaining 1.05 s. At 1.075 s it is 0.5, so the padlock is 159.5
      // wide and half transparent.
      const float k = std::min(1.0f, (s - kUnlockShakeEnd) / (kUnlockSeconds - kUnlockShakeEnd));
      size = 110 * (1 + 0.9f * k);
      alpha = 1 - k;
    }
    // Moving the corner back by half the growth keeps the centre in place. At the final size of
    // 209 the corner is at (-9.5, -29.5) and the centre still at (95, 75).
    padlockRect->SetRect(x - (size - 110) / 2, 20 - (size - 110) / 2, size, size);
    padlock->color.a = alpha;
    // The grey face warms up to the battle button's green as the lock goes.
    const float warm = s < kUnlockShakeEnd ? 0 : std::min(1.0f, (s - kUnlockShakeEnd) / 0.6f);
    // Red and blue drop while green stays full, ending at (0.55, 1, 0.45). This is complete at
    // 1.15 s, before the padlock has quite faded, and the label is gone by then too.
    locked->color = engine::Color{1 - 0.45f * warm, 1, 1 - 0.55f * warm, 1};
    lockedLabel->color.a = 1 - warm;
  });
  animator->AddEvent("NewWorldUnlocked", kUnlockShakeEnd, [] { Audio::AudioManager::PlayAudioClip("WorldUnlock"); });
  // Fires at the very end of the state, so the controller hears of it once the padlock is fully
  // transparent.
  animator->AddEvent("NewWorldUnlocked", kUnlockSeconds, [handle] {
    if (auto* m = handle.get()) m->OnAnimationNewWorldUnlockedEnd();
  });
  // Stays off until the unlock is to be played. The layout above already equals the state at t = 0
  // (padlock at 40, size 110, opaque), so nothing has to run before that.
  animator->SetEnabled(false);

  // The animator sits on the shared holder, not on either of these objects, so switching one of
  // them off does not stop it.
  menu.battleButtonObject = &battle->gameObject();
  menu.lockedBattleButtonObject = &lockedObject;
  menu.unlockAnimation = animator;
}

// The arrows are children of the screen rather than of the banner, and mirror each other: 24 units
// from the left edge, and 906 + 150 = 1056, which is 24 from the right edge of 1080.
void BuildWorldBanner(GameObject& screen, MainMenuUI::BattleMenuController& menu) {
  GameObject& banner = UIFactory::CreateRect(&screen, "WorldBanner", {170, 196, 740, 166})->gameObject();
  Decoration(&banner, "Frame", {0, 0, 740, 166}, UiSprite("Banner"));
  menu.WorldNameText = Label(&banner, "WorldNameText", {100, 12, 540, 126}, "", 60, kParchment, true);

  const engine::Handle<MainMenuUI::BattleMenuController> handle(&menu);
  menu.PreviousWorldButton =
      PressableButton(&screen, "PreviousWorldButton", {24, 204, 150, 150}, "Menu/ArrowLeft", "Menu/ArrowLeft",
                      "Menu/ArrowLeft");
  // Passes a step relative to the current world, not a world number; the other arrow passes +1.
  menu.PreviousWorldButton->onClick.Subscribe([handle] {
    if (auto* m = handle.get()) m->ChangeWorld(-1);
  });
  menu.NextWorldButton = PressableButton(&screen, "NextWorldButton", {906, 204, 150, 150}, "Menu/ArrowRight",
                                         "Menu/ArrowRight", "Menu/ArrowRight");
  menu.NextWorldButton->onClick.Subscribe([handle] {
    if (auto* m = handle.get()) m->ChangeWorld(1);
  });
  // The arrows have no children to sink; they sink as a whole.
  for (engine::Button* arrow : {menu.PreviousWorldButton, menu.NextWorldButton}) {
    arrow->transition = engine::Selectable::Transition::ColorTint;
  }

  menu.DifficultyText = Label(&screen, "DifficultyText", {240, 362, 600, 64}, "", 46, kGold, true);
}
}  // namespace

MainMenuUI::BattleMenuController* BuildBattleScreen(GameObject& tab) {
  auto* menu = tab.AddComponent<MainMenuUI::BattleMenuController>();
  BuildWorldBanner(tab, *menu);
  BuildStage(tab, *menu);
  BuildBattleButtons(tab, *menu);

  GameObject& chests = UIFactory::CreateRect(&tab, "ChestParent", {24, 1344, 1032, 320})->gameObject();
  auto* grid = chests.AddComponent<engine::GridLayoutGroup>();
  // Four cells and three gaps fill the holder exactly: 4 × 240 + 3 × 24 = 1032. Changing the cell
  // size, the gap or the column count means changing the holder's width too.
  grid->cellSize = {240, 320};
  grid->spacing = {24, 0};
  grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 4;
  menu->ChestParent = &chests;
  // Only the template is handed over; no slot view is created at this point.
  menu->chestSlotTemplate = ChestSlotTemplate();
  return menu;
}

}  // namespace Scene
