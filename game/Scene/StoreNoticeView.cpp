/*
 * Mirrors the settings store's problem or notice text into a panel by polling it in each Update.
 * Build creates the canvas and the hidden panel and wires the view to both. OK only records the
 * shown text as dismissed, so the panel goes away on the next Update.
 */
#include "Scene/StoreNoticeView.h"

#include "engine/platform/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIFactory.h"

namespace Scene {

namespace {
const engine::Color kPanel{0.16f, 0.05f, 0.06f, 0.98f};
const engine::Color kText = engine::Color::FromHex("#F6E7C8");
// Above the tutorial layer and the notification question.
constexpr int kCanvasOrder = 100;
}  // namespace

void StoreNoticeView::Update() {
  const engine::StoredSettings& store = engine::StoredSettings::instance();
  // A problem takes precedence over a plain notice.
  const std::string text = store.problem().empty() ? store.notice() : store.ProblemNotice();
  if (text != shown_) {
    shown_ = text;
    if (engine::Text* label = StoreNoticeText.get()) label->SetText(text);
  }
  engine::GameObject* panel = StoreNoticePanel.get();
  // Dismissal goes by text: after OK on "A" the panel stays hidden while the text is "A" and shows
  // again once it is "B".
  const bool show = !text.empty() && text != dismissed_;
  if (panel && panel->activeSelf() != show) panel->SetActive(show);
}

void StoreNoticeView::OkClicked() { dismissed_ = shown_; }

void StoreNoticeView::Build(engine::Scene& scene) {
  using engine::UIFactory;
  engine::GameObject& canvas = UIFactory::CreateCanvas(scene, "StoreNoticeLayer", kCanvasOrder)->gameObject();
  engine::Image* panel = UIFactory::CreatePanel(&canvas, "StoreNoticePanel", {30, 210, 1020, 340}, kPanel);
  engine::GameObject& object = panel->gameObject();
  engine::Text* text = UIFactory::CreateText(&object, "StoreNoticeText", {40, 26, 940, 190}, "", 34, kText,
                                             engine::Alignment::UpperLeft);
  engine::Button* ok = UIFactory::CreateButton(&object, "StoreNoticeOkButton", {780, 216, 200, 100}, "OK");
  object.SetActive(false);

  // The view sits on the canvas, so hiding the panel leaves the view's own object active.
  auto* view = canvas.AddComponent<StoreNoticeView>();
  view->StoreNoticePanel = &object;
  view->StoreNoticeText = text;
  ok->onClick += [view] { view->OkClicked(); };
}

}  // namespace Scene
