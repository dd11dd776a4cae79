// Who takes part in a frame is settled as the frame begins, and the scene
// keeps that list between frames while nothing changes: every change a
// handler or a tap makes between or during frames must still show from the
// next frame on, and never within the frame it happened in.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

std::vector<std::string>* gLog = nullptr;

struct Noter : Component {
  std::string id;
  explicit Noter(std::string name) : id(std::move(name)) {}
  void Note(const char* what) {
    if (gLog) gLog->push_back(id + ":" + what);
  }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("Late"); }
};

// Runs a one-shot action in its Update on a chosen frame.
struct Actor : Component {
  std::function<void()> action;
  int onFrame = -1;
  int frame = 0;
  void Update() override {
    if (frame++ == onFrame && action) action();
  }
};

// Has only an Update that does nothing of its own: the scene leaves it out
// of the later phases after the first frame.
struct UpdateOnly : Component {
  int updates = 0;
  void Update() override { ++updates; }
};

class FramePlanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    gLog = &log;
  }
  void TearDown() override { gLog = nullptr; }
  std::vector<std::string> Frame() {
    log.clear();
    scene.Step(1.0f / 60);
    return log;
  }
  std::vector<std::string> log;
  Scene scene;
};

using Lines = std::vector<std::string>;

TEST_F(FramePlanTest, AnObjectActivatedDuringAFrameJoinsOnTheNext) {
  GameObject* b = scene.CreateGameObject("b");
  b->AddComponent<Noter>("b");
  Actor* a = scene.CreateGameObject("a")->AddComponent<Actor>();
  EXPECT_EQ(Frame(), (Lines{"b:Start", "b:Update", "b:Late"}));
  EXPECT_EQ(Frame(), (Lines{"b:Update", "b:Late"}));  // the same list again
  a->onFrame = 2;
  a->action = [&] { b->SetActive(false); };
  EXPECT_EQ(Frame(), (Lines{"b:Update"}));  // deactivated after its Update, before its LateUpdate
  EXPECT_EQ(Frame(), Lines{});
  a->onFrame = 4;
  a->action = [&] { b->SetActive(true); };
  EXPECT_EQ(Frame(), Lines{});  // active again from the next frame only
  EXPECT_EQ(Frame(), (Lines{"b:Update", "b:Late"}));
}

TEST_F(FramePlanTest, ChangesBetweenFramesShowOnTheNextFrame) {
  GameObject* g = scene.CreateGameObject("g");
  g->AddComponent<Noter>("one");
  EXPECT_EQ(Frame(), (Lines{"one:Start", "one:Update", "one:Late"}));
  EXPECT_EQ(Frame(), (Lines{"one:Update", "one:Late"}));

  // A component added by a tap between frames.
  Noter* two = g->AddComponent<Noter>("two");
  EXPECT_EQ(Frame(), (Lines{"two:Start", "one:Update", "two:Update", "one:Late", "two:Late"}));

  // Destroyed between frames: gone at once.
  scene.Destroy(two);
  EXPECT_EQ(Frame(), (Lines{"one:Update", "one:Late"}));

  // A parent deactivated between frames takes its child out.
  GameObject* parent = scene.CreateGameObject("parent");
  g->transform().SetParent(&parent->transform());
  EXPECT_EQ(Frame(), (Lines{"one:Update", "one:Late"}));
  parent->SetActive(false);
  EXPECT_EQ(Frame(), Lines{});
  parent->SetActive(true);
  EXPECT_EQ(Frame(), (Lines{"one:Update", "one:Late"}));

  // A new object built in a build scope wakes when the scope closes.
  scene.BeginBuild();
  scene.CreateGameObject("built")->AddComponent<Noter>("built");
  EXPECT_EQ(Frame(), (Lines{"one:Update", "one:Late"}));  // not awake yet
  scene.EndBuild();
  EXPECT_EQ(Frame(), (Lines{"built:Start", "one:Update", "built:Update", "one:Late", "built:Late"}));

  // Destroyed whole: the object and its components go.
  scene.Destroy(g);
  EXPECT_EQ(Frame(), (Lines{"built:Update", "built:Late"}));
}

TEST_F(FramePlanTest, ComponentsAddedOrDestroyedInAFrameCountFromTheNext) {
  GameObject* g = scene.CreateGameObject("g");
  g->AddComponent<Noter>("first");
  Actor* a = g->AddComponent<Actor>();
  Noter* added = nullptr;
  a->onFrame = 1;
  a->action = [&] { added = g->AddComponent<Noter>("added"); };
  EXPECT_EQ(Frame(), (Lines{"first:Start", "first:Update", "first:Late"}));
  EXPECT_EQ(Frame(), (Lines{"first:Update", "first:Late"}));  // added after the list was made
  EXPECT_EQ(Frame(), (Lines{"added:Start", "first:Update", "added:Update", "first:Late", "added:Late"}));
  a->onFrame = 3;
  a->action = [&] { scene.Destroy(added); };
  EXPECT_EQ(Frame(), (Lines{"first:Update", "first:Late"}));  // pending: skipped at once
  EXPECT_EQ(Frame(), (Lines{"first:Update", "first:Late"}));
  EXPECT_EQ(g->GetComponent<Actor>(), a);
}

TEST_F(FramePlanTest, ObjectsRunInSceneOrderWhateverOrderTheyGetTheirComponentsIn) {
  GameObject* a = scene.CreateGameObject("a");
  GameObject* b = scene.CreateGameObject("b");
  GameObject* c = scene.CreateGameObject("c");
  GameObject* d = scene.CreateGameObject("d");
  c->AddComponent<Noter>("c");
  a->AddComponent<Noter>("a");
  EXPECT_EQ(Frame(), (Lines{"a:Start", "c:Start", "a:Update", "c:Update", "a:Late", "c:Late"}));
  d->AddComponent<Noter>("d");
  b->AddComponent<Noter>("b");
  EXPECT_EQ(Frame(), (Lines{"b:Start", "d:Start", "a:Update", "b:Update", "c:Update", "d:Update", "a:Late", "b:Late",
                            "c:Late", "d:Late"}));
  scene.Destroy(b);
  scene.DestroyImmediate(c);
  GameObject* e = scene.CreateGameObject("e");
  e->AddComponent<Noter>("e");
  a->AddComponent<Noter>("a2");
  EXPECT_EQ(Frame(), (Lines{"a2:Start", "e:Start", "a:Update", "a2:Update", "d:Update", "e:Update", "a:Late", "a2:Late",
                            "d:Late", "e:Late"}));
}

TEST_F(FramePlanTest, AClassWithNothingInAPhaseIsLeftOutAndTheRestGoOn) {
  auto* idle = scene.CreateGameObject("idle")->AddComponent<UpdateOnly>();
  scene.CreateGameObject("n")->AddComponent<Noter>("n");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Frame().back(), "n:Late");
  EXPECT_EQ(idle->updates, 5);
  idle->SetEnabled(false);
  Frame();
  EXPECT_EQ(idle->updates, 5);
  idle->SetEnabled(true);
  Frame();
  EXPECT_EQ(idle->updates, 6);
}

}  // namespace
