/*
 * Gives layout groups and size fitters children of known size and compares the resulting world
 * rects with positions worked out by hand. Layout happens either in a frame, through Frame(), or
 * at once through Rebuild() or ForceUpdateCanvases(). Changing a group's fields does not move its
 * children by itself, so the tests run one of these before they look at a rect. World y grows
 * downwards, so a larger y is a lower row.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"

using engine::Alignment;
using engine::RectTransform;
using engine::UIFactory;

namespace {

class LayoutTest : public UiFixture {
 protected:
  RectTransform* Holder(engine::Rect r) { return UIFactory::CreateRect(root(), "Holder", r); }
  // Children start at the parent's top left corner, so one that the layout leaves alone is easy to
  // recognise there.
  RectTransform* Child(RectTransform* parent, const char* name, float w, float h) {
    return UIFactory::CreateRect(&parent->gameObject(), name, {0, 0, w, h});
  }
};

TEST_F(LayoutTest, VerticalStacksActiveChildrenWithPaddingAndSpacing) {
  RectTransform* list = Holder({100, 100, 500, 800});
  auto* v = list->gameObject().AddComponent<engine::VerticalLayoutGroup>();
  // The order is left, right, top, bottom: the inner width is 500 - 10 - 20 = 470 and the first
  // child starts at y 100 + 30.
  v->padding = {10, 20, 30, 40};
  v->spacing = 5;
  v->childAlignment = Alignment::UpperCenter;
  RectTransform* a = Child(list, "A", 100, 50);
  RectTransform* hidden = Child(list, "Hidden", 100, 70);
  RectTransform* b = Child(list, "B", 200, 60);
  RectTransform* ignored = Child(list, "Ignored", 10, 10);
  ignored->gameObject().AddComponent<engine::LayoutElement>()->ignoreLayout = true;
  hidden->gameObject().SetActive(false);
  Frame();  // laid out in the frame's LateUpdate

  // Inner width 470 from x 110: A centred at 110 + 185.
  ExpectRect(a->worldRect(), {295, 130, 100, 50});
  // The hidden child takes neither height nor spacing: 130 + 50 + 5 = 185. Across, (470 - 200) / 2
  // = 135 is added to 110.
  ExpectRect(b->worldRect(), {245, 185, 200, 60});
  ExpectRect(ignored->worldRect(), {100, 100, 10, 10});
  EXPECT_NEAR(v->PreferredSize().y, 30 + 50 + 5 + 60 + 40, 1e-4f);

  hidden->gameObject().SetActive(true);
  v->controlChildWidth = true;
  // Applies the changes at once, without a frame. The child that is shown again returns to its
  // place between A and B, which moves B down by 70 + 5 to 260.
  v->Rebuild();
  ExpectRect(hidden->worldRect(), {110, 185, 470, 70});
  ExpectRect(b->worldRect(), {110, 260, 470, 60});
}

TEST_F(LayoutTest, HorizontalSharesTheRowAndAlignsAcrossIt) {
  RectTransform* bar = Holder({0, 1700, 1000, 200});
  auto* h = bar->gameObject().AddComponent<engine::HorizontalLayoutGroup>();
  h->spacing = 10;
  h->childAlignment = Alignment::LowerRight;
  RectTransform* a = Child(bar, "A", 100, 50);
  RectTransform* b = Child(bar, "B", 200, 100);
  // The children and the gap take 310, so the row starts at 1000 - 310 = 690. Both bottoms rest on
  // 1900, which puts A at 1850 and B at 1800.
  h->Rebuild();
  ExpectRect(a->worldRect(), {690, 1850, 100, 50});
  ExpectRect(b->worldRect(), {800, 1800, 200, 100});

  // Tab bars: every child gets an equal share of the width and the full height.
  h->controlChildWidth = h->controlChildHeight = true;
  // The gap comes off before the width is shared: (1000 - 10) / 2 = 495, and B starts at 495 + 10.
  // The children's own sizes no longer matter.
  h->Rebuild();
  ExpectRect(a->worldRect(), {0, 1700, 495, 200});
  ExpectRect(b->worldRect(), {505, 1700, 495, 200});
}

TEST_F(LayoutTest, GridFillsRowsByColumnCountOrWidth) {
  RectTransform* grid = Holder({0, 0, 560, 1000});
  auto* g = grid->gameObject().AddComponent<engine::GridLayoutGroup>();
  g->cellSize = {100, 80};
  g->spacing = {20, 10};
  g->padding = {30, 0, 15, 0};
  RectTransform* cells[5];
  for (int i = 0; i < 5; ++i) cells[i] = Child(grid, "Cell", 1, 1);

  // Flexible: (560 - 30 + 20) / 120 = 4 columns.
  g->Rebuild();
  // The last column needs no gap after it, which is why one spacing is added before dividing; 550
  // / 120 is rounded down to 4. Cell 3 therefore ends the first row and cell 4 begins the second.
  ExpectRect(cells[3]->worldRect(), {30 + 3 * 120, 15, 100, 80});
  ExpectRect(cells[4]->worldRect(), {30, 15 + 90, 100, 80});

  g->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  g->constraintCount = 2;
  g->Rebuild();
  // With two columns, cell 4 stands alone in the third row, two steps of 80 + 10 below the top
  // padding.
  ExpectRect(cells[4]->worldRect(), {30, 15 + 2 * 90, 100, 80});
  EXPECT_NEAR(g->PreferredSize().y, 15 + 3 * 80 + 2 * 10, 1e-4f);
}

// A last row that is not full sits where the alignment puts it within the
// block of full rows; without the option it starts at the block's left edge.
TEST_F(LayoutTest, GridPlacesAShortLastRowByTheAlignment) {
  RectTransform* grid = Holder({0, 0, 500, 1000});
  auto* g = grid->gameObject().AddComponent<engine::GridLayoutGroup>();
  g->cellSize = {100, 80};
  g->spacing = {20, 10};
  g->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  g->constraintCount = 3;
  g->childAlignment = engine::Alignment::UpperCenter;
  RectTransform* cells[5];
  for (int i = 0; i < 5; ++i) cells[i] = Child(grid, "Cell", 1, 1);

  // The block of three columns is 340 wide, centred in 500: it starts at 80.
  g->Rebuild();
  // With alignLastRow not yet set, cells 3 and 4 sit under the first two columns although the
  // block itself is centred.
  ExpectRect(cells[0]->worldRect(), {80, 0, 100, 80});
  ExpectRect(cells[3]->worldRect(), {80, 90, 100, 80});
  ExpectRect(cells[4]->worldRect(), {200, 90, 100, 80});

  struct Case {
    engine::Alignment alignment;
    // The row leaves 340 - 220 = 120 free inside the block, and the block leaves 160 free in the
    // grid. The alignment is applied to both: centred gives 80 + 60, right gives 160 + 120.
    float firstOfLastRow;  // the two last cells span 220 of the block's 340
  };
  g->alignLastRow = true;
  for (const Case c : {Case{engine::Alignment::UpperCenter, 80 + 60}, Case{engine::Alignment::UpperRight, 160 + 120},
                       Case{engine::Alignment::UpperLeft, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    g->childAlignment = c.alignment;
    g->Rebuild();
    const float blockLeft = engine::AlignmentFactors(c.alignment).x * (500 - 340);
    ExpectRect(cells[0]->worldRect(), {blockLeft, 0, 100, 80});
    ExpectRect(cells[2]->worldRect(), {blockLeft + 240, 0, 100, 80});
    ExpectRect(cells[3]->worldRect(), {c.firstOfLastRow, 90, 100, 80});
    ExpectRect(cells[4]->worldRect(), {c.firstOfLastRow + 120, 90, 100, 80});
  }

  // A sixth cell fills the last row: it is placed as every other row.
  Child(grid, "Cell", 1, 1);
  // The option is still on, but a full row has no free space to share out, so the result equals
  // the one without it.
  g->childAlignment = engine::Alignment::UpperCenter;
  g->Rebuild();
  ExpectRect(cells[3]->worldRect(), {80, 90, 100, 80});
  ExpectRect(cells[4]->worldRect(), {200, 90, 100, 80});
}

TEST_F(LayoutTest, FittedContentGrowsWithItsNestedLists) {
  // A scroll content holding two sections, each a fitted list of cells.
  RectTransform* content = Holder({0, 0, 600, 10});
  // With the pivot at the top edge, the content grows downwards when it is fitted and its top
  // stays at 0. The rect is set again afterwards so that the test starts from a known box.
  content->SetPivot({0.5f, 0});
  content->SetRect(0, 0, 600, 10);
  content->gameObject().AddComponent<engine::VerticalLayoutGroup>()->controlChildWidth = true;
  content->gameObject().AddComponent<engine::ContentSizeFitter>();
  RectTransform* sections[2];
  for (int s = 0; s < 2; ++s) {
    sections[s] = Child(content, "Section", 600, 10);
    sections[s]->gameObject().AddComponent<engine::VerticalLayoutGroup>()->spacing = 10;
    sections[s]->gameObject().AddComponent<engine::ContentSizeFitter>();
    for (int i = 0; i < 3; ++i) Child(sections[s], "Cell", 600, 100);
  }
  // One frame must settle both levels, the sections before the content that adds them up. A
  // section is 3 * 100 + 2 * 10 = 320 high, so the content becomes 640.
  Frame();
  ExpectRect(sections[1]->worldRect(), {0, 320, 600, 320});
  ExpectRect(content->worldRect(), {0, 0, 600, 640});

  sections[0]->transform().GetChild(0)->gameObject().SetActive(false);
  // Must pass a change deep inside up to the top without a frame: the first section shrinks to 2 *
  // 100 + 10 = 210, the second moves up to that y, and the content is 210 + 320 = 530 high.
  engine::Canvas::ForceUpdateCanvases(scene);
  ExpectRect(sections[1]->worldRect(), {0, 210, 600, 320});
  EXPECT_NEAR(content->worldRect().h, 530, 1e-3f);
}

}  // namespace
