/*
 * Runs bodies and colliders in a small scene and checks how far they move, when triggers report
 * and which shapes overlap. Frames feeds the scene 1/60 s frames while physics advances in fixed
 * 0.02 s steps, so the expected distances count steps and not frames. Where timing doesn't matter,
 * a test calls FixedUpdate or Overlaps directly and runs no frames. Each test gets its own scene
 * on a reset clock.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

using engine::Collider2D;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Vector3;

namespace {

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    scene = std::make_unique<engine::Scene>();
  }
  void TearDown() override { scene.reset(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene->Step(1.0f / 60);
  }
  // The scene keeps the object and its body; the returned pointer is good only until TearDown
  // drops the scene.
  Rigidbody2D* Body(const std::string& name, RigidbodyType2D type) {
    auto* body = scene->CreateGameObject(name)->AddComponent<Rigidbody2D>();
    body->bodyType = type;
    return body;
  }
  std::unique_ptr<engine::Scene> scene;
};

TEST_F(PhysicsTest, KinematicBodyMovesByItsVelocityInFixedSteps) {
  Rigidbody2D* body = Body("boss", RigidbodyType2D::Kinematic);
  body->velocity = {1, -2};
  const Vector3 start = body->transform().position();
  Frames(1);  // 1/60 s: no fixed step is due yet
  EXPECT_EQ(body->transform().position(), start);
  // The time a frame leaves over is carried on: were it dropped, frames of 0.0167 s would never
  // reach a 0.02 s step.
  Frames(5);  // 0.1 s since the start: five 0.02 s steps
  const Vector3 moved = body->transform().position() - start;
  EXPECT_NEAR(moved.x, 5 * 0.02f * 1, 1e-5f);
  EXPECT_NEAR(moved.y, 5 * 0.02f * -2, 1e-5f);
}

TEST_F(PhysicsTest, OnlySimulatedMovingBodiesMoveAndOnlyDynamicOnesFall) {
  struct Case {
    RigidbodyType2D type;
    bool simulated;
    float gravityScale;
    float expectedY;  // after one fixed step from rest
  };
  // The speed after one step from rest. A fall of g * 0.02 means the velocity is updated before
  // the position; the other order would leave the body at 0 after this step.
  const float g = Rigidbody2D::gravity.y * 0.02f;
  for (const Case& k : {Case{RigidbodyType2D::Dynamic, true, 1, g * 0.02f},
                        Case{RigidbodyType2D::Dynamic, true, 0, 0}, Case{RigidbodyType2D::Dynamic, false, 1, 0},
                        Case{RigidbodyType2D::Kinematic, true, 1, 0}, Case{RigidbodyType2D::Static, true, 1, 0}}) {
    Rigidbody2D* body = Body("body", k.type);
    body->simulated = k.simulated;
    body->gravityScale = k.gravityScale;
    body->FixedUpdate();
    EXPECT_NEAR(body->transform().position().y, k.expectedY, 1e-7f) << static_cast<int>(k.type);
  }
  Rigidbody2D* body = Body("toggle", RigidbodyType2D::Dynamic);
  body->SetKinematic(true);
  EXPECT_EQ(body->bodyType, RigidbodyType2D::Kinematic);
  body->SetKinematic(false);
  EXPECT_FALSE(body->isKinematic());
}

TEST_F(PhysicsTest, TriggerReportsEnterAndExitOnceToBothSides) {
  Rigidbody2D* mover = Body("arrow", RigidbodyType2D::Kinematic);
  mover->transform().SetPosition({-3, 0, 0});
  mover->velocity = {5, 0};
  auto* probe = mover->gameObject().AddComponent<Collider2D>();
  probe->radius = 0.25f;

  engine::GameObject* zone = scene->CreateGameObject("zone");
  zone->transform().SetLocalScale({2, 1, 1});
  auto* area = zone->AddComponent<Collider2D>();
  area->shape = engine::ColliderShape2D::Box;
  area->isTrigger = true;  // 2 x 1 world units around the origin

  std::vector<std::string> log;
  probe->onTriggerEnter += [&](Collider2D* other) { log.push_back("probe enters " + other->gameObject().name()); };
  probe->onTriggerExit += [&](Collider2D* other) { log.push_back("probe leaves " + other->gameObject().name()); };
  area->onTriggerEnter += [&](Collider2D* other) { log.push_back("zone meets " + other->gameObject().name()); };
  area->onTriggerExit += [&](Collider2D* other) { log.push_back("zone loses " + other->gameObject().name()); };

  // Thirty frames are 0.5 s, or 25 steps of 5 * 0.02 = 0.1 units, which is 2.5 units of travel.
  // The zone's edge at -1 less the probe's radius of 0.25 gives -1.25.
  Frames(30);  // x from -3 to about -0.5: inside since x passed -1.25
  // Exactly two entries: the steps spent inside after the entry must not report again.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "probe enters zone");
  EXPECT_EQ(log[1], "zone meets arrow");
  EXPECT_TRUE(probe->IsTouching(area));
  Frames(30);  // out past x = 1.25
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[2], "probe leaves zone");
  EXPECT_EQ(log[3], "zone loses arrow");
}

TEST_F(PhysicsTest, ShapesOverlapByWorldSize) {
  auto* a = scene->CreateGameObject("a")->AddComponent<Collider2D>();
  auto* b = scene->CreateGameObject("b")->AddComponent<Collider2D>();
  b->transform().SetPosition({0.9f, 0, 0});
  // The radii add up to 1, so the circles meet at a distance of 0.9 and miss at 1.1.
  EXPECT_TRUE(a->Overlaps(*b));  // two 0.5 circles
  b->transform().SetPosition({1.1f, 0, 0});
  EXPECT_FALSE(a->Overlaps(*b));
  b->shape = engine::ColliderShape2D::Box;
  b->size = {0.5f, 0.5f};  // reaches x = 0.85; the circle reaches x = 0.5
  EXPECT_FALSE(a->Overlaps(*b));
  b->transform().SetLocalScale({3, 3, 1});  // now reaches x = 0.35
  EXPECT_TRUE(a->Overlaps(*b));
  b->transform().SetPosition({0.85f, 0.85f, 0});  // the corner (0.1, 0.1) lies within the circle
  EXPECT_TRUE(a->Overlaps(*b));
  // The box still reaches x = 0.4 and y = 0.4, within the circle's reach of 0.5 on both axes, so
  // comparing bounding boxes alone would report an overlap here.
  b->transform().SetPosition({1.15f, 1.15f, 0});  // the corner (0.4, 0.4) is 0.566 away
  EXPECT_FALSE(a->Overlaps(*b));
}

}  // namespace
