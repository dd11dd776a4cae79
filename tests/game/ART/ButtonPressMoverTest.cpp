/*
 * Checks how ButtonPressMover changes a button's face sprite and shifts its children while
 * pressed, released or disabled. The fixture wires a mover to a real button with one caption, and
 * the tests send pointer events straight to the button, then read the sprite and the caption's
 * height.
 */
#include <gtest/gtest.h>

#include "ART/Scripts/ButtonPressMover.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UiFixture.h"

namespace {

class PressLook : public UiFixture {
 protected:
  void SetUp() override {
    button = engine::UIFactory::CreateButton(root(), "Button", {100, 100, 400, 140}, "");
    caption = Box(&button->gameObject(), "Caption", {0, 0, 400, 100});
    // A known rest position of zero makes the caption's 10 while pressed and 0 after release
    // exact.
    caption->transform().SetLocalPosition({0, 0, 0});
    mover = button->gameObject().AddComponent<ART::ButtonPressMover>();
    mover->button = button;
    mover->defaultSprite = engine::Sprite::Load("Sprites/UI/Hud/ButtonGreen");
    mover->pressedSprite = engine::Sprite::Load("Sprites/UI/Menu/ButtonGreenPressed");
    mover->disabledSprite = engine::Sprite::Load("Sprites/UI/Menu/ButtonGrey");
    // The two lists are matched by index: the caption at index 0 goes to the target at index 0.
    mover->objectsToMove = {caption};
    mover->targetLocalPositions = {{0, 10, 0}};
    // If two of these sprites were equal, the face checks below could pass without a swap.
    ASSERT_NE(mover->defaultSprite, mover->pressedSprite);
    ASSERT_NE(mover->pressedSprite, mover->disabledSprite);
    // One frame lets the mover start with its fields already filled in.
    Frame();
  }
  engine::SpritePtr Face() const { return button->gameObject().GetComponent<engine::Image>()->sprite; }
  float CaptionY() const { return caption->transform().localPosition().y; }

  engine::Button* button = nullptr;
  engine::GameObject* caption = nullptr;
  ART::ButtonPressMover* mover = nullptr;
};

TEST_F(PressLook, PressAndReleaseSwapTheFaceAndMoveTheChildren) {
  EXPECT_EQ(Face(), mover->defaultSprite);
  ASSERT_TRUE(events->SendPointerDown(&button->gameObject()));
  EXPECT_TRUE(mover->isButtonPressed);
  // No frame runs between the event and this check, so the swap has to happen while the event is
  // handled.
  EXPECT_EQ(Face(), mover->pressedSprite);
  EXPECT_FLOAT_EQ(CaptionY(), 10);
  events->SendPointerUp(&button->gameObject());
  EXPECT_FALSE(mover->isButtonPressed);
  EXPECT_EQ(Face(), mover->defaultSprite);
  EXPECT_FLOAT_EQ(CaptionY(), 0);
}

TEST_F(PressLook, DisabledWhileHeldShowsTheDisabledFaceUntilReleased) {
  ASSERT_TRUE(events->SendPointerDown(&button->gameObject()));
  button->SetInteractable(false);
  // Switching interactable off sends no pointer event; the new face is looked for after a frame.
  Frame();
  EXPECT_EQ(Face(), mover->disabledSprite);
  EXPECT_FLOAT_EQ(CaptionY(), 10);  // still pressed down

  // The release must still get through to a disabled button, or the caption would stay down. The
  // face stays grey, because release alone does not make the button usable.
  events->SendPointerUp(&button->gameObject());
  EXPECT_EQ(Face(), mover->disabledSprite);
  EXPECT_FLOAT_EQ(CaptionY(), 0);

  button->SetInteractable(true);
  Frame();
  EXPECT_EQ(Face(), mover->defaultSprite);
}

}  // namespace
