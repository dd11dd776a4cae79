#include "Scene/WarriorsMenuBuilder.h"

#include <string>

#include "Scene/InfoPopupBuilder.h"
#include "Scene/UpgradePopupBuilder.h"
#include "Scene/WarriorCellTemplate.h"
#include "Scene/WarriorsMenuParts.h"
#include "Scripts/MainMenuUI/PopupBackKey.h"
#include "Scripts/MainMenuUI/UpgradeWarriorsMenu/UpgradeWarriorsMenuController.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Scene {

namespace {

using namespace WarriorsMenu;
using engine::GameObject;
using engine::Rect;
using engine::UIFactory;
using MainMenuUI::UpgradeWarriorsMenuController;

// The tab's content lies between the menu's upper bar and its tab bar.
constexpr Rect kContent{0, 180, 1080, 1500};
constexpr float kGridWidth = 4 * kWarriorCellSize.x + 3 * 20;
// Room under the last row for an expanded card's buttons.
constexpr float kBottomRoom = 250;
// The replace view fades out over this long after its confirm.
constexpr float kReplaceFadeSeconds = 0.3f;

// The ribbon is centred by hand: (1080 - 560) / 2 leaves 260 on either side. The whole row is
// returned, not the label, so a caller that keeps it can act on ribbon and text together.
GameObject& SectionTitle(GameObject* parent, const char* name, const char* text) {
  GameObject& row = UIFactory::CreateRect(parent, name, {0, 0, 1080, 104})->gameObject();
  Decoration(&row, "Ribbon", {(1080 - 560) / 2.0f, 6, 560, 90}, MenuSprite("SectionRibbon"));
  Label(&row, "Title", {(1080 - 560) / 2.0f, 6, 560, 84}, text, 44, kParchment, true);
  return row;
}

// Four cards a row, growing downwards with its cards. roomBelow keeps the
// buttons of an expanded card in the last row clear of the next section's title.
GameObject& CardGrid(GameObject* parent, const char* name, float roomBelow) {
  GameObject& grid = UIFactory::CreateRect(parent, name, {0, 0, 1080, kWarriorCellSize.y})->gameObject();
  auto* layout = grid.AddComponent<engine::GridLayoutGroup>();
  layout->cellSize = kWarriorCellSize;
  layout->spacing = {20, 30};
  layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  layout->constraintCount = 4;
  layout->childAlignment = engine::Alignment::UpperCenter;
  layout->padding.top = 8;
  layout->padding.bottom = roomBelow;
  grid.AddComponent<engine::ContentSizeFitter>();
  return grid;
}

void BuildCollectionView(GameObject& root, UpgradeWarriorsMenuController& menu) {
  GameObject& view = UIFactory::CreateStretched(&root, "CardCollectionParent")->gameObject();
  menu.CardCollectionParent = &view;

  engine::ScrollView* scroll = UIFactory::CreateScrollView(&view, "WarriorsScrollView", kContent);
  menu.scrollView = scroll;
  GameObject& content = scroll->content()->gameObject();
  scroll->content()->SetPivot({0.5f, 0});
  auto* layout = content.AddComponent<engine::VerticalLayoutGroup>();
  layout->controlChildWidth = true;
  layout->spacing = 6;
  layout->padding.top = 16;
  layout->childAlignment = engine::Alignment::UpperCenter;
  content.AddComponent<engine::ContentSizeFitter>();
  menu.contentLayout = layout;

  SectionTitle(&content, "DeckTitle", "Deck");
  // Deck and available cards expand, with their buttons under them; locked ones do not.
  menu.PlayerDeckParent = &CardGrid(&content, "PlayerDeckParent", menu.ExpandedFaceBelow);
  menu.AvailableTitle = &SectionTitle(&content, "AvailableTitle", "Available");
  menu.AvailableCardsParent = &CardGrid(&content, "AvailableCardsParent", menu.ExpandedFaceBelow);
  menu.LockedTitle = &SectionTitle(&content, "LockedTitle", "Locked");
  menu.LockedCardsParent = &CardGrid(&content, "LockedCardsParent", 16);
  UIFactory::CreateRect(&content, "BottomRoom", {0, 0, 1080, kBottomRoom});

  // Behind an expanded card and over the rest. It lets touches through, so a
  // tap on another card expands that one instead, and drags still scroll.
  GameObject& viewport = scroll->viewport()->gameObject();
  engine::Image* dim = UIFactory::CreatePanel(&viewport, "DimMask", {0, 0, kContent.w, kContent.h}, kDim);
  dim->raycastTarget = false;
  menu.DimMask = &dim->gameObject();
  menu.DimMask->SetActive(false);
}

void BuildReplaceView(GameObject& root, UpgradeWarriorsMenuController& menu) {
  GameObject& view = UIFactory::CreateStretched(&root, "ReplaceCardParent")->gameObject();
  menu.ReplaceCardParent = &view;
  auto* group = view.AddComponent<engine::CanvasGroup>();

  Label(&view, "ReplaceTitle", {40, kContent.y + 30, 1000, 76}, "Choose a card to replace", 50, kGold, true);
  GameObject& candidate = UIFactory::CreateRect(&view, "ReplaceCardNewCardParent",
                                                {(1080 - kWarriorCellSize.x) / 2, kContent.y + 130,
                                                 kWarriorCellSize.x, kWarriorCellSize.y})
                              ->gameObject();
  menu.ReplaceCardNewCardParent = &candidate;
  Label(&view, "ReplaceHint", {40, kContent.y + 450, 1000, 60}, "Tap a shaking card to swap it in", 38, kParchment,
        false);

  GameObject& frame = UIFactory::CreateRect(&view, "ReplaceDeckFrame", {0, kContent.y + 540, 1080, 700})->gameObject();
  auto* frameLayout = frame.AddComponent<engine::VerticalLayoutGroup>();
  frameLayout->controlChildWidth = true;
  frameLayout->childAlignment = engine::Alignment::UpperCenter;
  menu.ReplaceCardDeckParent = &CardGrid(&frame, "ReplaceCardDeckParent", 16);

  FaceButton(&view, "ReplaceOkButton", {(1080 - 420) / 2.0f, kContent.y + 1290, 420, 140}, "DONE",
             MenuSprite("ButtonGreen"), [&menu] { menu.OnOkClicked(); });
  // The back key leaves the view as DONE does, unless a popup over it goes first.
  view.AddComponent<MainMenuUI::PopupBackKey>()->close = [&menu] { menu.OnOkClicked(); };

  auto* animator = view.AddComponent<engine::Animator>();
  animator->AddBool("isHidden");
  animator->AddState("Shown", kReplaceFadeSeconds, true, [group](float) { group->alpha = 1; });
  animator->AddState("Hiding", kReplaceFadeSeconds, false, [group](float t) { group->alpha = 1 - t; });
  animator->AddTransition("Shown", "Hiding", "isHidden", true);
  animator->AddTransition("Hiding", "Shown", "isHidden", false);
  menu.replaceAnimator = animator;
  view.SetActive(false);
}

}  // namespace

UpgradeWarriorsMenuController* BuildWarriorsMenu(GameObject& root) {
  // Both registrations come before the LoadTemplate calls below, which look the templates up by
  // path.
  RegisterWarriorCellTemplate();
  RegisterCardUpgradePopupTemplate();

  auto* menu = root.AddComponent<UpgradeWarriorsMenuController>();
  menu->cellTemplate = engine::Resources::LoadTemplate(kCellTemplatePath);
  menu->cardUpgradePopupTemplate = engine::Resources::LoadTemplate(kUpgradePopupTemplatePath);

  // The tab's own backdrop, calmer than the battle screen's, so the cards stand out.
  Decoration(&root, "WarriorsBackdrop", {0, 0, 1080, 1920}, UiSprite("MenuBackground"));
  // The shade covers only the content area, while the backdrop fills the full 1920 height. It
  // takes no touches, so it can't swallow a tap or a drag.
  UIFactory::CreatePanel(&root, "WarriorsBackdropShade", kContent, engine::Color{0.04f, 0.02f, 0.08f, 0.6f})
      ->raycastTarget = false;
  // Later children lie over earlier ones: the views cover the backdrop, and the info popup comes
  // last so that it covers both views.
  BuildCollectionView(root, *menu);
  BuildReplaceView(root, *menu);
  BuildInfoPopup(root, *menu);
  return menu;
}

}  // namespace Scene
