/*
 * Pins down when a scene calls its components' handlers and when objects really come and go.
 * Recorder components append their id and the handler's name to a log shared through a global
 * pointer, and the tests compare that log after creating objects or stepping frames. Handles tell
 * whether an object still exists, since a raw pointer cannot be asked once the object is gone. The
 * tests at the end do without the fixture and cover objects that destroy themselves while waking
 * and handlers that throw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Points at the running fixture's log and is null otherwise. TearDown clears it before the scene
// member is destroyed, so the OnDestroy calls of that clean-up are dropped by the check in Note.
std::vector<std::string>* gLog = nullptr;

struct Recorder : Component {
  std::string id;
  explicit Recorder(std::string name) : id(std::move(name)) {}
  void Note(const char* what) {
    if (gLog) gLog->push_back(id + ":" + what);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

// Looks at another component during Awake: the whole template must exist by then.
struct Peeker : Component {
  bool sawRecorder = false;
  void Awake() override { sawRecorder = gameObject().GetComponent<Recorder>() != nullptr; }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    gLog = &log;
  }
  void TearDown() override { gLog = nullptr; }
  std::vector<std::string> log;
  Scene scene;
};

TEST_F(LifecycleTest, FirstFrameRunsHandlersInOrder) {
  scene.CreateGameObject("a")->AddComponent<Recorder>("a");
  scene.CreateGameObject("b")->AddComponent<Recorder>("b");
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
  log.clear();
  scene.Step(0.02f);  // exactly one fixed step
  EXPECT_EQ(log, (std::vector<std::string>{"a:Start", "b:Start", "a:FixedUpdate", "b:FixedUpdate", "a:Update",
                                           "b:Update", "a:LateUpdate", "b:LateUpdate"}));
}

TEST_F(LifecycleTest, FixedStepsFollowAnAccumulator) {
  scene.CreateGameObject("a")->AddComponent<Recorder>("a");
  // Reads the log afresh at each call, so it gives the running total since the test began, not the
  // steps of the last frame.
  auto fixedCount = [&] { return std::count(log.begin(), log.end(), std::string("a:FixedUpdate")); };
  scene.Step(0.01f);
  EXPECT_EQ(fixedCount(), 0);
  scene.Step(0.01f);
  EXPECT_EQ(fixedCount(), 1);
  // The 0.02 s before this were used up by one fixed step, so 0.05 s gives two more and leaves
  // 0.01 s over: three in total.
  scene.Step(0.05f);
  EXPECT_EQ(fixedCount(), 3);
}

TEST_F(LifecycleTest, ObjectCreatedDuringAFrameStartsOnTheNext) {
  struct Spawner : Component {
    bool done = false;
    void Update() override {
      // Without this flag each later frame would create another object, and its waking would mix
      // into the log of the second step.
      if (done) return;
      done = true;
      scene().CreateGameObject("late")->AddComponent<Recorder>("late");
    }
  };
  scene.CreateGameObject("s")->AddComponent<Spawner>();
  scene.Step(1.0f / 60);
  // Waking happens at once, inside the running frame, but Start and the update phases wait for the
  // next one.
  EXPECT_EQ(log, (std::vector<std::string>{"late:Awake", "late:OnEnable"}));
  log.clear();
  scene.Step(1.0f / 60);
  EXPECT_EQ(log.front(), "late:Start");
  EXPECT_NE(std::find(log.begin(), log.end(), "late:Update"), log.end());
}

TEST_F(LifecycleTest, InactiveObjectsWakeWhenActivated) {
  GameObject* parent = scene.CreateGameObject("parent");
  GameObject* child = scene.CreateGameObject("child", &parent->transform());
  // The parent goes inactive before the component is added, so the component has no moment in
  // which it could wake.
  parent->SetActive(false);
  auto* r = child->AddComponent<Recorder>("c");
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  scene.Step(1.0f / 60);
  EXPECT_TRUE(log.empty());
  parent->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
  log.clear();
  parent->SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"c:OnDisable"}));
  log.clear();
  // Disabled while its object is already inactive, so OnDisable has been called before and nothing
  // is logged now. Activating the parent must then leave it alone.
  r->SetEnabled(false);
  parent->SetActive(true);
  EXPECT_TRUE(log.empty()) << "a disabled component is not enabled by its object";
}

TEST_F(LifecycleTest, TemplateComponentsWakeAfterTheWholeTreeExists) {
  ObjectTemplate tpl{"Prefabs/Test", [](Scene& s, Transform* parent) {
                       GameObject* g = s.CreateGameObject("fromTemplate", parent);
                       // Added before the Recorder on purpose: if components woke as they were
                       // added, the look-up in Awake would find nothing and sawRecorder would stay
                       // false.
                       g->AddComponent<Peeker>();
                       g->AddComponent<Recorder>("t");
                       return g;
                     }};
  GameObject* g = scene.Instantiate(tpl, Vector3{3, 4, 0});
  EXPECT_TRUE(g->GetComponent<Peeker>()->sawRecorder);
  EXPECT_EQ(g->transform().position(), (Vector3{3, 4, 0}));
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrame) {
  struct Killer : Component {
    GameObject* victim = nullptr;
    bool victimAliveAfterDestroy = false;
    void Update() override {
      if (!victim) return;
      engine::Destroy(victim);
      // A new handle made after the Destroy call still resolves, which shows that the object is
      // only marked until the frame ends.
      victimAliveAfterDestroy = Handle<GameObject>(victim).get() != nullptr;
      // The pointer would dangle after this frame, so it is dropped while the object still exists.
      victim = nullptr;
    }
  };
  GameObject* victim = scene.CreateGameObject("victim");
  victim->AddComponent<Recorder>("v");
  GameObject* child = scene.CreateGameObject("victimChild", &victim->transform());
  Handle<GameObject> victimHandle(victim), childHandle(child);
  auto* killer = scene.CreateGameObject("killer")->AddComponent<Killer>();
  killer->victim = victim;
  log.clear();
  scene.Step(1.0f / 60);
  EXPECT_TRUE(killer->victimAliveAfterDestroy);
  EXPECT_EQ(victimHandle.get(), nullptr);
  EXPECT_EQ(childHandle.get(), nullptr);
  EXPECT_EQ(log.back(), "v:OnDestroy");
  EXPECT_EQ(scene.Find("victimChild"), nullptr);
}

TEST_F(LifecycleTest, HandleReadsNullAfterSlotReuse) {
  GameObject* first = scene.CreateGameObject("first");
  Handle<GameObject> stale(first);
  // Read now, because first must not be touched once the object is destroyed.
  const auto slot = first->slotIndex();
  scene.Destroy(first);  // outside a frame: at once
  GameObject* second = nullptr;
  // Slots are recycled; keep creating until the old one is reused.
  for (int i = 0; i < 8 && (!second || second->slotIndex() != slot); ++i) second = scene.CreateGameObject("n");
  // The loop also ends after eight tries without a match. Only with the slot in use again does the
  // null from the stale handle prove that it tells the two objects apart.
  ASSERT_EQ(second->slotIndex(), slot);
  EXPECT_EQ(stale.get(), nullptr);
  EXPECT_EQ(Handle<GameObject>(second).get(), second);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsGameTime) {
  GameObject* g = scene.CreateGameObject("g");
  Handle<GameObject> h(g);
  scene.Destroy(g, 0.5f);
  // 29 frames make about 0.483 s, still short of the delay; the 30th reaches it.
  for (int i = 0; i < 29; ++i) scene.Step(1.0f / 60);
  EXPECT_NE(h.get(), nullptr);
  scene.Step(1.0f / 60);
  EXPECT_EQ(h.get(), nullptr) << "30 frames of 1/60 s are 0.5 s despite float sums";
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
  GameObject* g = scene.CreateGameObject("g");
  auto* r = g->AddComponent<Recorder>("r");
  Handle<Recorder> h(r);
  scene.Destroy(r);
  EXPECT_EQ(h.get(), nullptr);
  EXPECT_EQ(g->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(log.back(), "r:OnDestroy");
  EXPECT_NE(scene.Find("g"), nullptr);
}

TEST_F(LifecycleTest, FindByNameAndTagSkipInactiveObjects) {
  GameObject* a = scene.CreateGameObject("unit");
  a->SetTag("Enemy");
  GameObject* b = scene.CreateGameObject("unit");
  b->SetTag("Enemy");
  GameObject* c = scene.CreateGameObject("other");
  c->SetTag("Enemy");
  // The first object in scene order is the inactive one, so a search that failed to skip it would
  // return it instead of b.
  a->SetActive(false);
  EXPECT_EQ(scene.Find("unit"), b);
  EXPECT_EQ(scene.FindIncludingInactive("unit"), a);
  EXPECT_EQ(scene.FindWithTag("Enemy"), b);
  EXPECT_EQ(scene.FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{b, c}));
  a->AddComponent<Recorder>("x");
  EXPECT_TRUE(scene.FindObjectsOfType<Recorder>().empty());
  EXPECT_EQ(scene.FindObjectsOfType<Recorder>(true).size(), 1u);
}

TEST_F(LifecycleTest, ComponentLookupsWalkTheHierarchy) {
  GameObject* root = scene.CreateGameObject("root");
  GameObject* mid = scene.CreateGameObject("mid", &root->transform());
  GameObject* leaf = scene.CreateGameObject("leaf", &mid->transform());
  auto* r = leaf->AddComponent<Recorder>("leaf");
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), r);
  // The search upwards starts at the object itself, so the leaf finds its own Transform and not
  // that of mid.
  EXPECT_EQ(leaf->GetComponentInParent<Transform>(), &leaf->transform());
  mid->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), r);
  EXPECT_EQ(root->transform().Find("mid/leaf"), &leaf->transform());
}

TEST_F(LifecycleTest, ChildrenFollowTheirParentIncludingMirroring) {
  GameObject* parent = scene.CreateGameObject("p");
  GameObject* child = scene.CreateGameObject("c", &parent->transform());
  child->transform().SetLocalPosition({1, 0, 0});
  parent->transform().SetLocalPosition({10, 5, 0});
  parent->transform().SetLocalScale({-2, 2, 1});
  // The child's local x of 1 is scaled by -2 and moved by 10, giving 8. Its local y of 0 stays 0
  // under the scale and moves to 5.
  const Vector3 p = child->transform().position();
  EXPECT_FLOAT_EQ(p.x, 8);
  EXPECT_FLOAT_EQ(p.y, 5);
  child->transform().SetParent(nullptr);
  EXPECT_FLOAT_EQ(child->transform().position().x, 8) << "world position stays when reparenting";
}

TEST_F(LifecycleTest, DelayedCallsByName) {
  struct Caller : Component {
    int calls = 0;
    // Calls by name find only what was registered. Awake runs inside AddComponent here, so the
    // name is known before the first Invoke.
    void Awake() override { RegisterOperation("Ping", [this] { ++calls; }); }
  };
  auto* c = scene.CreateGameObject("c")->AddComponent<Caller>();
  c->Invoke("Ping", 0.1f);
  EXPECT_TRUE(c->IsInvoking("Ping"));
  // Six frames of 1/60 s make the 0.1 s delay, so after five the call is still due.
  for (int i = 0; i < 5; ++i) scene.Step(1.0f / 60);
  EXPECT_EQ(c->calls, 0);
  scene.Step(1.0f / 60);
  EXPECT_EQ(c->calls, 1);
  // A delay of zero does not call at once: the count rises in the next step. The repeat would
  // follow every 30 frames, so the 60 frames after CancelInvoke would show two more calls if it
  // had failed.
  c->InvokeRepeating("Ping", 0, 0.5f);
  scene.Step(1.0f / 60);
  EXPECT_EQ(c->calls, 2);
  c->CancelInvoke("Ping");
  for (int i = 0; i < 60; ++i) scene.Step(1.0f / 60);
  EXPECT_EQ(c->calls, 2);
  Debug::Capture capture;
  c->Invoke("Missing", 0);
  EXPECT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.lines()[0].level, LogLevel::Warning);
}

}  // namespace

namespace {
// Destroys its own object from inside Awake, while AddComponent or Instantiate is still working
// with that object.
struct SelfDestroyer : engine::Component {
  void Awake() override { engine::Destroy(&gameObject()); }
};
struct AfterSelfDestroyer : engine::Component {
  int enabled = 0;
  void OnEnable() override { ++enabled; }
};
}  // namespace

// No frame is running here, where a destruction normally takes effect at once. It must still wait
// until the waking handlers have returned, and then happen without a Step.
TEST(LifecycleOutsideFrame, DestroyingItselfWhileWakingWaitsForTheHandlersToReturn) {
  engine::Time::Reset();
  engine::Scene scene;
  engine::GameObject* g = scene.CreateGameObject("doomed");
  engine::Handle<engine::GameObject> h(g);
  g->AddComponent<SelfDestroyer>();  // must not free the object under AddComponent
  EXPECT_EQ(h.get(), nullptr);

  engine::ObjectTemplate tpl{"Prefabs/Doomed", [](engine::Scene& s, engine::Transform* parent) {
                               engine::GameObject* o = s.CreateGameObject("doomed2", parent);
                               o->AddComponent<SelfDestroyer>();
                               // Stands behind the self-destroying component, so the object still
                               // has a component left in its list when its destruction is asked
                               // for.
                               o->AddComponent<AfterSelfDestroyer>();
                               return o;
                             }};
  engine::GameObject* o = scene.Instantiate(tpl);
  EXPECT_EQ(o, nullptr) << "Instantiate reports an object that destroyed itself as gone";
}

namespace {
// Counts before it throws, so the test can tell that the handler was entered again in the second
// frame.
struct Thrower : engine::Component {
  int updates = 0;
  void Update() override {
    ++updates;
    throw std::runtime_error("bad stored value");
  }
};
}  // namespace

TEST(LifecycleGuard, AThrowingHandlerIsLoggedAndTheFrameGoesOn) {
  engine::Time::Reset();
  engine::Scene scene;
  auto* thrower = scene.CreateGameObject("broken")->AddComponent<Thrower>();
  auto* after = scene.CreateGameObject("after")->AddComponent<AfterSelfDestroyer>();
  struct Counter : engine::Component {
    int updates = 0;
    void Update() override { ++updates; }
  };
  auto* counter = scene.CreateGameObject("counter")->AddComponent<Counter>();
  engine::Debug::Capture capture;
  scene.Step(1.0f / 60);
  scene.Step(1.0f / 60);
  // A throw does not disable the component: it is called again in the next frame.
  EXPECT_EQ(thrower->updates, 2);
  EXPECT_EQ(counter->updates, 2) << "components after the broken one still update";
  EXPECT_EQ(after->enabled, 1);
  // An assertion, because the lines below index the first entry and must not run on an empty list.
  ASSERT_FALSE(capture.lines().empty());
  EXPECT_EQ(capture.lines()[0].level, engine::LogLevel::Error);
  // The message joins the handler's name, the object's name and the exception's text.
  EXPECT_EQ(capture.lines()[0].text, "Update of Component on 'broken' failed: bad stored value");
}
