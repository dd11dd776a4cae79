#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

using engine::Slider;
using engine::UIFactory;

namespace {

class SliderTest : public UiFixture {
 protected:
  // A 500 px wide slider from x = 100, in tenths.
  Slider* Make() {
    engine::Image* bar = UIFactory::CreateImage(root(), "Volume", {100, 0, 500, 100}, nullptr);
    bar->raycastTarget = true;
    Slider* slider = bar->gameObject().AddComponent<Slider>();
    slider->onValueChanged.Subscribe([this](float v) { seen.push_back(v); });
    return slider;
  }
  std::vector<float> seen;
};

TEST_F(SliderTest, ATouchAndADragSetTheValueWhereTheFingerIs) {
  Slider* slider = Make();
  events->PointerDown({350, 50});  // the middle
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  events->PointerMove({470, 50});  // 0.74: the nearest tenth
  EXPECT_FLOAT_EQ(slider->value(), 0.7f);
  events->PointerMove({480, 50});  // 0.76
  EXPECT_FLOAT_EQ(slider->value(), 0.8f);
  events->PointerMove({482, 50});  // still 0.8: no second notice

  events->PointerMove({900, 50});  // past the end
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  events->PointerUp({900, 50});
  EXPECT_EQ(seen, (std::vector<float>{0.5f, 0.7f, 0.8f, 1.0f}));
}

TEST_F(SliderTest, StepsAndSetValue) {
  Slider* slider = Make();
  slider->SetValue(0.95f);
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  EXPECT_TRUE(seen.empty());  // a shown value is not a choice
  slider->Step(+1);           // already at the end: no change
  EXPECT_TRUE(seen.empty());
  slider->Step(-1);
  slider->Step(-1);
  EXPECT_EQ(seen, (std::vector<float>{0.9f, 0.8f}));
  slider->SetInteractable(false);
  slider->Step(-1);
  events->PointerDown({120, 50});
  EXPECT_FLOAT_EQ(slider->value(), 0.8f);
}

}  // namespace
