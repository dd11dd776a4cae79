// The answers the scene and its objects remember between look-ups (a
// component by class, the objects of a tag) must always be those a fresh
// walk over the lists would give, whatever came, went or changed meanwhile.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

// Has a subclass in Wheel, so a look-up for Part must accept both classes and one for Wheel only
// the latter. An answer remembered for one class therefore depends on components added as another.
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
// With two bases, the Glowing part lies at another address than the Component part. A remembered
// answer has to keep the converted pointer, or glow() would be called through the wrong address.
struct Beacon : Component, Glowing {
  int glow() const override { return 7; }
};

// Ends the frame from inside it, so a destruction is deferred as a handler's would be.
struct DestroyInUpdate : Component {
  Component* victim = nullptr;
  void Update() override {
    if (victim) scene().Destroy(victim);
    // Cleared so that the next frame does not pass on a pointer to a component that is gone.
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
  // With the wheel gone the answer moves on to the second component that fits; a remembered wheel
  // would dangle.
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
  // Eight different classes are asked for in each round, one of them absent. The later rounds
  // repeat the questions after the other classes have had their turn, so an answer that was pushed
  // out or mixed up would show.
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
  // Mirror was looked up in vain three times above, so the remembered absence has to give way to
  // the new component.
  auto* mirror = g->AddComponent<Mirror>();
  EXPECT_EQ(g->GetComponent<Mirror>(), mirror);
}

// The world position as composed afresh up the parents, with nothing remembered.
Vector3 Composed(const Transform& t) { return t.parent() ? t.parent()->TransformPoint(t.localPosition()) : t.localPosition(); }

// Compares bits because == takes -0 and +0 as equal and a NaN as different from itself. The
// remembered position must be exactly the composed one, not merely close to it.
bool SameBits(Vector3 a, Vector3 b) {
  return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
         std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
         std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
}

TEST_F(LookupMemoryTest, WorldPositionsFollowEveryChangeAboveThem) {
  // The fixed seed makes the generator give the same numbers in every run.
  std::mt19937 rng(23);
  // Whole numbers from -1000 to 1000 divided by 97, so roughly -10.3 to 10.3. A draw of 1970, for
  // example, becomes 970 / 97 = 10.
  auto value = [&] { return static_cast<float>(static_cast<int>(rng() % 2001) - 1000) / 97.0f; };
  std::vector<Handle<GameObject>> made;
  for (int i = 0; i < 6; ++i) made.emplace_back(scene.CreateGameObject("root"));
  // Handles of destroyed objects stay in the list and read null, so a few draws may be needed.
  // After eight misses it returns null, which callers must expect.
  auto pick = [&]() -> GameObject* {
    for (int tries = 0; tries < 8; ++tries) {
      if (GameObject* g = made[rng() % made.size()].get()) return g;
    }
    return nullptr;
  };
  for (int step = 0; step < 1500; ++step) {
    GameObject* g = pick();
    if (!g) continue;
    Transform& t = g->transform();
    switch (rng() % 9) {
      case 0: made.emplace_back(scene.CreateGameObject("child", &t)); break;
      case 1: t.SetLocalPosition({value(), value(), value()}); break;
      case 2: t.SetLocalRotation(value() * 7); break;
      case 3: t.SetLocalScale({value() / 5, value() / 5, 1}); break;
      case 4: t.SetPosition({value(), value(), 0}); break;
      case 5: t.SetRotation(value()); break;
      case 6: {
        GameObject* other = pick();
        // Three times in four the object goes under the other one if there is one, otherwise it
        // becomes a root. The second argument switches between both ways of reparenting.
        t.SetParent(other && rng() % 4 ? &other->transform() : nullptr, rng() % 2 == 0);
        break;
      }
      case 7: t.SetLocalPosition(t.localPosition()); break;  // the same again
      default:
        // Waits until more than 12 objects have been made and then acts on one in three of these
        // turns, so the hierarchy is not emptied while it is still small.
        if (made.size() > 12 && rng() % 3 == 0) scene.DestroyImmediate(g);
        break;
    }
    // Asked in a random order, so that answers are remembered at every depth.
    for (int k = 0; k < 6; ++k) {
      if (GameObject* q = pick()) {
        ASSERT_TRUE(SameBits(q->transform().position(), Composed(q->transform()))) << "after step " << step;
      }
    }
  }
}

// Adding -0 to -0 gives -0, but +0 and -0 give +0, so the parent's sign shows in the child's
// position. A setter that compared with == would see no change in the second move and leave the
// old answer standing.
TEST_F(LookupMemoryTest, AZeroOfTheOtherSignIsAChange) {
  GameObject* parent = scene.CreateGameObject("parent");
  GameObject* child = scene.CreateGameObject("child", &parent->transform());
  parent->transform().SetLocalPosition({-0.0f, 0, 0});
  child->transform().SetLocalPosition({-0.0f, 0, 0});
  EXPECT_TRUE(std::signbit(child->transform().position().x));
  parent->transform().SetLocalPosition({0.0f, 0, 0});
  EXPECT_FALSE(std::signbit(child->transform().position().x));
}

// The objects of each tag, in scene order, as a walk over every object gives them.
std::vector<GameObject*> ByWalk(const Scene& scene, const std::string& tag) {
  std::vector<GameObject*> out;
  for (const auto& o : scene.objects()) {
    // An object waiting for destruction or inactive through a parent does not count, though both
    // are still in the scene's list.
    if (!o->destroyPending() && o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
  }
  return out;
}

TEST_F(LookupMemoryTest, ObjectsOfATagStayInSceneOrderThroughChurn) {
  // Enemy is also the beginning of Enemy_Boss, so a match on part of the tag would show up as a
  // wrong list.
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
    // Of ten equally likely values, four create an object, three change a tag, and one each
    // toggles activity, destroys, and destroys immediately.
    const unsigned what = rng() % 10;
    if (what < 4 || made.empty()) {
      // One new object in three goes under an existing one, so later switching or destroying a
      // parent also changes the answers for its children.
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
    // Every tag is asked after every step, so answers are already remembered when the next change
    // comes, and a missed update is caught at the step that caused it.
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
  // Tagged in reverse, so a list kept in the order of tagging would come out as c, b, a.
  for (GameObject* g : {c, b, a}) g->SetTag("Enemy");
  EXPECT_EQ(scene.FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{a, b, c}));
  b->SetTag("Warrior");
  EXPECT_EQ(scene.FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{a, c}));
  // Appending b on its return would give a, c, b; it has to go back between its neighbours.
  b->SetTag("Enemy");
  EXPECT_EQ(scene.FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{a, b, c}));
  EXPECT_TRUE(scene.FindGameObjectsWithTag("Warrior").empty());
}

}  // namespace
