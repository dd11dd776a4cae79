// The answers the scene and its objects remember between look-ups (a
// component by class, the objects of a tag) must always be those a fresh
// walk over the lists would give, whatever came, went or changed meanwhile.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

struct Part : Component {
  int id;
  explicit Part(int i) : id(i) {}
};
struct Wheel : Part {
  using Part::Part;
};
struct Lamp : Component {};
struct Horn : Component {};
struct Seat : Component {};
struct Mirror : Component {};

// An interface beside Component: the object's component is found through it
// at the interface's own address, not at the component's.
struct Glowing {
  virtual ~Glowing() = default;
  virtual int glow() const = 0;
};
struct Beacon : Component, Glowing {
  int glow() const override { return 7; }
};

// Ends the frame from inside it, so a destruction is deferred as a handler's would be.
struct DestroyInUpdate : Component {
  Component* victim = nullptr;
  void Update() override {
    if (victim) scene().Destroy(victim);
    victim = nullptr;
  }
};

class LookupMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override { Time::Reset(); }
  Scene scene;
};

TEST_F(LookupMemoryTest, ComponentByClassFollowsComponentsComingAndGoing) {
  GameObject* g = scene.CreateGameObject("g");
  EXPECT_EQ(g->GetComponent<Part>(), nullptr);  // remembered as absent...
  auto* wheel = g->AddComponent<Wheel>(1);
  EXPECT_EQ(g->GetComponent<Part>(), wheel);  // ...until one is added
  EXPECT_EQ(g->GetComponent<Wheel>(), wheel);
  auto* part = g->AddComponent<Part>(2);
  EXPECT_EQ(g->GetComponent<Part>(), wheel);  // the first in the list still wins

  // Destroyed during a frame: skipped at once, gone after the frame.
  auto* killer = g->AddComponent<DestroyInUpdate>();
  killer->victim = wheel;
  scene.Step(1.0f / 60);
  EXPECT_EQ(g->GetComponent<Part>(), part);
  EXPECT_EQ(g->GetComponent<Wheel>(), nullptr);

  // Destroyed outside a frame: at once.
  scene.Destroy(part);
  EXPECT_EQ(g->GetComponent<Part>(), nullptr);
  auto* again = g->AddComponent<Wheel>(3);
  EXPECT_EQ(g->GetComponent<Part>(), again);
}

TEST_F(LookupMemoryTest, ManyClassesAskedInTurnAllStayRight) {
  GameObject* g = scene.CreateGameObject("g");
  auto* lamp = g->AddComponent<Lamp>();
  auto* horn = g->AddComponent<Horn>();
  auto* seat = g->AddComponent<Seat>();
  auto* beacon = g->AddComponent<Beacon>();
  auto* wheel = g->AddComponent<Wheel>(4);
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(g->GetComponent<Lamp>(), lamp);
    EXPECT_EQ(g->GetComponent<Horn>(), horn);
    EXPECT_EQ(g->GetComponent<Seat>(), seat);
    EXPECT_EQ(g->GetComponent<Mirror>(), nullptr);
    EXPECT_EQ(g->GetComponent<Beacon>(), beacon);
    EXPECT_EQ(g->GetComponent<Part>(), wheel);
    Glowing* glowing = g->GetComponent<Glowing>();
    ASSERT_EQ(glowing, static_cast<Glowing*>(beacon));
    EXPECT_EQ(glowing->glow(), 7);
    EXPECT_EQ(g->GetComponent<Transform>(), &g->transform());
  }
  scene.Destroy(horn);
  EXPECT_EQ(g->GetComponent<Horn>(), nullptr);
  EXPECT_EQ(g->GetComponent<Lamp>(), lamp);
  auto* mirror = g->AddComponent<Mirror>();
  EXPECT_EQ(g->GetComponent<Mirror>(), mirror);
}

// The objects of each tag, in scene order, as a walk over every object gives them.
std::vector<GameObject*> ByWalk(const Scene& scene, const std::string& tag) {
  std::vector<GameObject*> out;
  for (const auto& o : scene.objects()) {
    if (!o->destroyPending() && o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
  }
  return out;
}

TEST_F(LookupMemoryTest, ObjectsOfATagStayInSceneOrderThroughChurn) {
  const std::vector<std::string> tags{"Untagged", "Enemy", "Warrior", "Enemy_Boss"};
  std::mt19937 rng(11);
  std::vector<Handle<GameObject>> made;
  auto pick = [&]() -> GameObject* {
    for (int tries = 0; tries < 8 && !made.empty(); ++tries) {
      if (GameObject* g = made[rng() % made.size()].get()) return g;
    }
    return nullptr;
  };
  for (int step = 0; step < 600; ++step) {
    const unsigned what = rng() % 10;
    if (what < 4 || made.empty()) {
      GameObject* parent = rng() % 3 == 0 ? pick() : nullptr;
      GameObject* g = scene.CreateGameObject("o" + std::to_string(step), parent ? &parent->transform() : nullptr);
      if (rng() % 2) g->SetTag(tags[rng() % tags.size()]);
      made.emplace_back(g);
    } else if (what < 7) {
      if (GameObject* g = pick()) g->SetTag(tags[rng() % tags.size()]);
    } else if (what < 8) {
      if (GameObject* g = pick()) g->SetActive(!g->activeSelf());
    } else if (what < 9) {
      if (GameObject* g = pick()) scene.Destroy(g);
    } else {
      if (GameObject* g = pick()) scene.DestroyImmediate(g);
    }
    if (step % 50 == 0) scene.Step(1.0f / 60);
    for (const std::string& tag : tags) {
      const std::vector<GameObject*> expected = ByWalk(scene, tag);
      ASSERT_EQ(scene.FindGameObjectsWithTag(tag), expected) << "tag " << tag << " after step " << step;
      ASSERT_EQ(scene.FindWithTag(tag), expected.empty() ? nullptr : expected.front());
    }
  }
}

TEST_F(LookupMemoryTest, AnObjectTaggedBackTakesItsOldPlace) {
  GameObject* a = scene.CreateGameObject("a");
  GameObject* b = scene.CreateGameObject("b");
  GameObject* c = scene.CreateGameObject("c");
  for (GameObject* g : {c, b, a}) g->SetTag("Enemy");
  EXPECT_EQ(scene.FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{a, b, c}));
  b->SetTag("Warrior");
  EXPECT_EQ(scene.FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{a, c}));
  b->SetTag("Enemy");
  EXPECT_EQ(scene.FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{a, b, c}));
  EXPECT_TRUE(scene.FindGameObjectsWithTag("Warrior").empty());
}

}  // namespace
