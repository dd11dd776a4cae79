#include "Scene/MainMenuBuilder.h"

#include <string>

#include "Scene/DataErrorView.h"
#include "Scene/MainMenuStatusView.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace Scene {

namespace {
using engine::Alignment;
using engine::Color;
using engine::GameObject;
using engine::Rect;
using engine::UIFactory;

// The menu's palette: parchment text on dark violet, gold for currencies,
// ember red for the boss.
const Color kParchment = Color::FromHex("#F6E7C8");
const Color kGold = Color::FromHex("#F4C35A");
const Color kMuted = Color::FromHex("#B7A6C9");
const Color kEmber = Color::FromHex("#FF7A5C");
const Color kInkOutline{0.03f, 0.02f, 0.05f, 0.9f};

engine::SpritePtr UiSprite(const std::string& name) { return engine::Sprite::Load("Sprites/UI/" + name); }

// Decoration never takes touches away from the controls above it.
engine::Image* Decoration(GameObject* parent, std::string name, Rect rect, const std::string& sprite) {
  engine::Image* image = UIFactory::CreateImage(parent, std::move(name), rect, UiSprite(sprite));
  image->raycastTarget = false;
  return image;
}

engine::Text* Label(GameObject* parent, std::string name, Rect rect, std::string text, float size, Color color,
                    bool bold, Alignment alignment = Alignment::MiddleCenter) {
  engine::Text* label = UIFactory::CreateText(parent, std::move(name), rect, std::move(text), size, color, alignment);
  label->bold = bold;
  label->outline = kInkOutline;
  return label;
}

// One currency in the upper bar: the pill, its icon overlapping the left end, and the amount.
engine::Text* CurrencyBar(GameObject* bar, std::string name, Rect rect, const std::string& icon,
                          std::string textName) {
  GameObject& group = UIFactory::CreateRect(bar, std::move(name), rect)->gameObject();
  Decoration(&group, "Frame", {40, 7, rect.w - 40, 110}, "CurrencyPill");
  Decoration(&group, "Icon", {0, 0, 124, 124}, icon);
  return Label(&group, std::move(textName), {136, 7, rect.w - 176, 110}, "0", 56, kParchment, true);
}
}  // namespace

void BuildMainMenu(GameObject& holder) {
  GameObject& battleScreen = UIFactory::CreateStretched(&holder, "BattleMenu")->gameObject();
  Decoration(&battleScreen, "Backdrop", {0, 0, 1080, 1920}, "MenuBackground");

  GameObject& upperBar = UIFactory::CreateRect(&battleScreen, "UpperBar", {0, 0, 1080, 200})->gameObject();
  Decoration(&upperBar, "Background", {0, 0, 1080, 200}, "TopBar");
  auto* status = battleScreen.AddComponent<MainMenuStatusView>();
  status->currentCoinsText = CurrencyBar(&upperBar, "CoinsBar", {30, 30, 480, 124}, "CoinIcon", "currentCoinsText");
  status->CurrentGemsText = CurrencyBar(&upperBar, "GemsBar", {570, 30, 480, 124}, "GemIcon", "CurrentGemsText");

  GameObject& banner = UIFactory::CreateRect(&battleScreen, "WorldBanner", {140, 330, 800, 180})->gameObject();
  Decoration(&banner, "Frame", {0, 0, 800, 180}, "Banner");
  status->WorldNameText = Label(&banner, "WorldNameText", {110, 14, 580, 136}, "", 64, kParchment, true);
  status->DifficultyText = Label(&battleScreen, "DifficultyText", {140, 520, 800, 70}, "", 44, kGold, true);

  GameObject& boss = UIFactory::CreateRect(&battleScreen, "BossPanel", {140, 1480, 800, 260})->gameObject();
  Decoration(&boss, "Frame", {0, 0, 800, 260}, "PanelFrame");
  Label(&boss, "BossLabel", {0, 40, 800, 60}, "BOSS", 36, kMuted, true);
  status->WorldBossNameText = Label(&boss, "WorldBossNameText", {40, 96, 720, 136}, "", 52, kEmber, true);
}

void BuildDataErrorPanel(GameObject& canvas) {
  // A dim sheet over everything: it also swallows every touch meant for the menu.
  engine::Image* sheet = UIFactory::CreatePanel(&canvas, "DataErrorPanel", {0, 0, 1080, 1920}, Color{0, 0, 0, 0.78f});
  GameObject& panel = sheet->gameObject();
  GameObject& dialog = UIFactory::CreateRect(&panel, "Dialog", {90, 640, 900, 560})->gameObject();
  Decoration(&dialog, "Frame", {0, 0, 900, 560}, "DialogFrame");
  Label(&dialog, "Title", {40, 30, 820, 110}, "Game data could not be loaded", 44, kParchment, true);
  engine::Text* message =
      Label(&dialog, "DataErrorText", {70, 170, 760, 340}, "", 36, kParchment, false, Alignment::UpperLeft);
  panel.SetActive(false);

  auto* view = canvas.AddComponent<DataErrorView>();
  view->DataErrorPanel = &panel;
  view->DataErrorText = message;
}

}  // namespace Scene
