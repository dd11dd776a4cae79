/*
 * Builds the popup that celebrates a warrior's level-up and registers it as a template. BuildPopup
 * creates the pictures and labels, hands the ones that change to the CardUpgradePopup component,
 * and adds two animators. The timeline on the root calls the popup's steps in order: intro, drain,
 * level-up, done. It waits in the drain until "isDrained" is set, and the second animator, on the
 * title, waits for its own "levelUp" trigger. Both flags have to be raised through the animators
 * stored in the popup.
 */
#include "Scene/UpgradePopupBuilder.h"

#include <algorithm>
#include <string>

#include "Scene/WarriorsMenuParts.h"
#include "Scripts/MainMenuUI/Popup.h"
#include "Scripts/Audio/AudioManager.h"
#include "Scripts/MainMenuUI/UpgradeWarriorsMenu/CardUpgradePopup.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace Scene {

namespace {

using namespace WarriorsMenu;
using engine::Alignment;
using engine::GameObject;
using engine::Rect;
using engine::UIFactory;
using MainMenuUI::CardUpgradePopup;

constexpr Rect kCard{(1080 - 440) / 2, 330, 440, 572};
constexpr float kRowW = 440, kRowH = 110;
// Three lines of rows start at 1090, 1216 and 1342. The last ends at 1452, which leaves 48 above
// the continue button at 1500.
constexpr float kRowsTop = 1090;
// Behind everything the popup shows, from the "LEVEL UP!" title down to the continue button.
constexpr Rect kPanel{40, 150, 1000, 1540};
// The popup's timeline: the card pops in, the bar drains (as long as the
// popup's drain lasts), the level shows and the rows count up.
constexpr float kIntroSeconds = 0.4f;
// One pass of the looping drain state, not the length of the drain itself, which lasts until
// "isDrained" is set.
constexpr float kDrainLoopSeconds = 0.5f;
constexpr float kLevelUpSeconds = 1.4f;
constexpr float kCountUpAt = 0.45f;
constexpr float kBurstSeconds = 0.6f;
constexpr float kShineSeconds = 2.0f;

// A row in the order the popup reads it: background first, the number and the
// "+N" by name, the upgrade mark fourth.
GameObject* StatRow(GameObject& parent, const char* name, int column, int line, const char* icon,
                    const char* title) {
  // The columns start at x 90 and 550 and the second ends at 990, so both sides keep 50 to the
  // panel's edges at 40 and 1040.
  const Rect at{90 + column * (kRowW + 20.0f), kRowsTop + line * (kRowH + 16.0f), kRowW, kRowH};
  GameObject* row = &UIFactory::CreateRect(&parent, name, at)->gameObject();
  Decoration(row, "Background", {0, 0, kRowW, kRowH}, MenuSprite("StatRow"));
  Label(row, "Stat_Amount_Txt", {106, 44, 170, 58}, "0", 44, kParchment, true, Alignment::MiddleLeft);
  Label(row, "Stats_UpgadeTxt", {290, 26, 130, 58}, "", 42, kGreen, true, Alignment::MiddleLeft);
  // It has to stay the fourth child, so a new child of the row belongs after it.
  engine::Image* mark = Decoration(row, "UpgradeMark", {250, 30, 40, 50}, MenuSprite("LevelUpArrow"));
  mark->color = kGreen;
  mark->preserveAspect = true;
  mark->gameObject().SetActive(false);
  engine::Image* picture = Decoration(row, "Icon", {14, 14, 80, 80},
                                      engine::Sprite::Load(std::string("Sprites/UI/UpgradeMenu/StatisticsIcons/") + icon));
  picture->preserveAspect = true;
  Label(row, "Title", {106, 8, 200, 40}, title, 30, kMuted, true, Alignment::MiddleLeft);
  return row;
}

GameObject* BuildPopup(engine::Scene& scene, engine::Transform* parent) {
  GameObject* root = scene.CreateGameObject("CardUpgradePopup", parent);
  root->AddComponent<engine::RectTransform>()->Stretch();
  root->AddComponent<MainMenuUI::Popup>();
  auto* popup = root->AddComponent<CardUpgradePopup>();
  // Every touch stops here while the popup is open.
  UIFactory::CreatePanel(root, "Backdrop", {0, 0, 1080, 1920}, engine::Color{0.02f, 0.01f, 0.04f, 0.86f});
  // A solid panel under the card and the rows, so the cards of the tab never show through.
  Decoration(root, "Panel", kPanel, MenuSprite("InfoDialogFrame"));

  // Created before the card so that it lies behind it. Its centre is at (540, 610), almost that of
  // the card at (540, 616).
  engine::Image* burst = Decoration(root, "LevelUpBurst", {kCard.x - 180, kCard.y - 120, 800, 800},
                                    MenuSprite("LevelUpBurst"));
  GameObject& card = UIFactory::CreateRect(root, "Card", kCard)->gameObject();
  popup->CardBackgroundImage = Decoration(&card, "CardBackgroundImage", {0, 0, kCard.w, kCard.h}, nullptr);
  // The order counts: Common is at index 0, Rare at 1 and Epic at 2, for anything that picks a
  // background by position.
  for (const char* tier : {"Common", "Rare", "Epic"}) {
    popup->Backgrounds.push_back(MenuSprite(std::string("TierBackgroundExt_") + tier));
  }
  popup->CardIconImage = Decoration(&card, "CardIconImage", {40, 96, kCard.w - 80, 330}, nullptr);
  popup->CardIconImage->preserveAspect = true;
  popup->CardLevelText = Label(&card, "CardLevelText", {0, 24, kCard.w, 64}, "Level 1", 52, kParchment, true);
  popup->CardLevelFillerImage = ProgressBar(&card, "CardLevelFillerImage", {24, 462, kCard.w - 80, 70});
  // It has the same box as the bar and is created after it, so the count reads on top of the fill.
  popup->CardLevelStatusText = Label(&card, "CardLevelStatusText", {24, 462, kCard.w - 80, 70}, "0/0", 40, kParchment,
                                     true);
  popup->ArrowLevelBar = Decoration(&card, "ArrowLevelBar", {kCard.w - 64, 444, 60, 100}, MenuSprite("LevelUpArrow"));
  popup->ArrowLevelBar->preserveAspect = true;
  // The name and the tier hang on the root and not on the card, so they keep their size while the
  // card pops in. They take the space from 926 to 1058, between the card and the rows.
  popup->CardNameText = Label(root, "CardNameText", {40, kCard.y + kCard.h + 24, 1000, 80}, "", 60, kParchment, true);
  popup->CardTierText = Label(root, "CardTierText", {40, kCard.y + kCard.h + 100, 1000, 56}, "", 40, kMuted, true);

  engine::Text* levelUp = Label(root, "LevelUpText", {40, 180, 1000, 120}, "LEVEL UP!", 84, kGold, true);

  popup->AttackParent = StatRow(*root, "AttackParent", 0, 0, "Attack_Icon", "ATK");
  GameObject* attack = popup->AttackParent;
  // The names must match those StatRow gives its children. This is the one row whose icon and
  // title are handed to the popup.
  popup->AttackImage = attack->transform().Find("Icon")->gameObject().GetComponent<engine::Image>();
  popup->AttackTitleText = attack->transform().Find("Title")->gameObject().GetComponent<engine::Text>();
  popup->HealthParent = StatRow(*root, "HealthParent", 1, 0, "Health_Icon", "HP");
  popup->SpeedParent = StatRow(*root, "SpeedParent", 0, 1, "Speed_Icon", "SPEED");
  popup->RangeParent = StatRow(*root, "RangeParent", 1, 1, "Range_Icon", "RANGE");
  popup->AttackSpeedParent = StatRow(*root, "AttackSpeedParent", 0, 2, "AttackSpeed_Icon", "ATK SPEED");
  popup->AreaDamageParent = StatRow(*root, "AreaDamageParent", 1, 2, "AreaDamage_Icon", "AREA");
  popup->GreenBackgroundStat = MenuSprite("StatRowGreen");
  popup->FullGreenColor = kGreen;
  popup->ArrowEmptyBarColor = engine::Color::FromHex("#37DCFF");

  engine::Button* close = FaceButton(root, "CloseUpgradePopupButton", {(1080 - 440) / 2.0f, 1500, 440, 150},
                                     "CONTINUE", MenuSprite("ButtonGreen"), [popup] { popup->OnClose(); });
  popup->CloseControl = &close->gameObject();

  // The card pops in, then waits on the drain; the popup's steps run from here.
  engine::Transform* cardTransform = &card.transform();
  auto* timeline = root->AddComponent<engine::Animator>();
  timeline->AddBool("isDrained");
  timeline->AddState("Intro", kIntroSeconds, false, [cardTransform](float t) {
    // The card grows from 0.6 and is at 0.84 halfway. It reaches full size at t of about 0.83 and
    // holds it for the rest of the clip.
    const float s = 0.6f + 0.4f * std::min(1.0f, t * 1.2f);
    cardTransform->SetLocalScale({s, s, 1});
  });
  // Sets the full size outright, so the card is right even if a long frame skipped the end of the
  // intro.
  timeline->AddState("Drain", kDrainLoopSeconds, true, [cardTransform](float) { cardTransform->SetLocalScale({1, 1, 1}); });
  timeline->AddState("LevelUp", kLevelUpSeconds, false);
  timeline->AddState("Done", 1.0f, true);
  timeline->AddExitTransition("Intro", "Drain");
  timeline->AddTransition("Drain", "LevelUp", "isDrained", true);
  // "Done" has no way out, so the steps of the level-up are not played again on the same popup.
  timeline->AddExitTransition("LevelUp", "Done");
  timeline->AddEvent("Drain", 0, "StartFillerReverse");
  // Steps given as text are names the compiler cannot check, so renaming one in the popup means
  // changing it here too.
  timeline->AddEvent("LevelUp", 0, "DoLevelUp");
  timeline->AddEvent("LevelUp", 0, [] { Audio::AudioManager::PlayAudioClip("LevelUp"); });
  timeline->AddEvent("LevelUp", kCountUpAt, "AnimateUpgrades");
  timeline->AddEvent("LevelUp", kCountUpAt, "SetAreaDamage");
  popup->rootAnimator = timeline;

  // The "LEVEL UP!" label and the burst behind the card, hidden until the level shows.
  GameObject& labelObject = levelUp->gameObject();
  // An animator of its own lets the title keep shining whatever state the timeline is in.
  auto* shine = labelObject.AddComponent<engine::Animator>();
  shine->AddTrigger("levelUp");
  shine->AddState("Hidden", 1.0f, true, [levelUp, burst](float) {
    levelUp->color.a = 0;
    burst->color.a = 0;
  });
  // The title is fully visible at half time, when the burst is at 0.5 and the title's scale at
  // 1.25; both finish at 1. Capturing labelObject by reference is sound after the return because
  // it refers to the object, not to a local.
  shine->AddState("Burst", kBurstSeconds, false, [levelUp, burst, &labelObject](float t) {
    levelUp->color.a = std::min(1.0f, t * 2);
    burst->color.a = t;
    const float s = 1.5f - 0.5f * t;
    labelObject.transform().SetLocalScale({s, s, 1});
  });
  shine->AddState("Shine", kShineSeconds, true, [burst](float t) {
    // The burst dims from 1 to 0.75 at mid-clip and returns to 1. It starts where "Burst" ended
    // and ends where it began, so neither the change of state nor the loop jumps.
    burst->color.a = 0.75f + 0.25f * (t < 0.5f ? 1 - t * 2 : t * 2 - 1);
  });
  shine->AddTransition("Hidden", "Burst", "levelUp", true);
  shine->AddExitTransition("Burst", "Shine");
  popup->mainAnimator = shine;
  return root;
}

}  // namespace

void RegisterCardUpgradePopupTemplate() {
  engine::Resources::RegisterTemplate({kUpgradePopupTemplatePath, BuildPopup});
}

}  // namespace Scene
