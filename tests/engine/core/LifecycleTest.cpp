/*
 * Tests when components are woken, started, disabled and destroyed, mostly by running frames and
 * comparing the journal that Recorder components fill. Activation wakes a component at once, Start
 * waits for a frame, and Destroy takes effect at the end of a frame while DestroyImmediate acts on
 * the spot. Further tests cover handles to destroyed objects, tags, searches and the bookkeeping
 * that decides which components a frame visits.
 */
#include <algorithm>
#include <memory>

#include "CoreFixture.h"
#include "engine/core/Log.h"
#include "engine/core/TagsAndLayers.h"

using namespace engine;

namespace {

// Creates, activates, deactivates and destroys other objects from inside its Update.
class Mutator : public Behaviour {
 public:
  std::vector<std::string>* j;
  GameObject* toActivate = nullptr;
  GameObject* toDeactivate = nullptr;
  GameObject* toDestroy = nullptr;
  bool done = false;
  void Update() override {
    // Acts in one frame only, so the next frame shows how the changed objects settle.
    if (done) return;
    done = true;
    GameObject::Create("born")->AddComponent<Recorder>(j);
    toActivate->SetActive(true);
    toDeactivate->SetActive(false);
    Destroy(toDestroy);
  }
};

}  // namespace

TEST_F(CoreTest, AwakeAndEnableOfEveryComponentRunBeforeAnyStart) {
  std::vector<std::string> j;
  World::Get().BeginBatch();
  GameObject::Create("a")->AddComponent<Recorder>(&j);
  GameObject::Create("b")->AddComponent<Recorder>(&j);
  World::Get().EndBatch();
  Frames(1);
  // Two components with three calls each make six entries; the updates of the same frame follow
  // them and are cut off.
  std::vector<std::string> first(j.begin(), j.begin() + 6);
  EXPECT_EQ(first, (std::vector<std::string>{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "a:Start", "b:Start"}));
}

TEST_F(CoreTest, InactiveObjectGetsNoAwakeUntilActivated) {
  std::vector<std::string> j;
  GameObject* g = GameObject::Create("sleeper");
  // Switched off before the component is added, or AddComponent would wake it at once.
  g->SetActive(false);
  g->AddComponent<Recorder>(&j);
  Frames(3);
  EXPECT_TRUE(j.empty());
  g->SetActive(true);
  EXPECT_EQ(j, (std::vector<std::string>{"sleeper:Awake", "sleeper:OnEnable"}));
  g->SetActive(false);
  g->SetActive(true);
  Frames(1);
  // Awake and Start once per lifetime; OnEnable/OnDisable at every switch.
  EXPECT_EQ(std::count(j.begin(), j.end(), "sleeper:Awake"), 1);
  // One from each activation, with the single OnDisable between them.
  EXPECT_EQ(std::count(j.begin(), j.end(), "sleeper:OnEnable"), 2);
  EXPECT_EQ(std::count(j.begin(), j.end(), "sleeper:OnDisable"), 1);
  EXPECT_EQ(std::count(j.begin(), j.end(), "sleeper:Start"), 1);
}

TEST_F(CoreTest, ChildOfInactiveParentWakesWithParent) {
  std::vector<std::string> j;
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child");
  child->GetTransform()->SetParent(parent->GetTransform());
  parent->SetActive(false);
  child->AddComponent<Recorder>(&j);
  // The child keeps its own flag; it is the parent's that holds it back, so switching the parent
  // on is enough to wake it.
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_TRUE(j.empty());
  parent->SetActive(true);
  EXPECT_EQ(j, (std::vector<std::string>{"child:Awake", "child:OnEnable"}));
}

TEST_F(CoreTest, ObjectsChangedDuringAFrame) {
  std::vector<std::string> j;
  GameObject* act = GameObject::Create("act");
  act->SetActive(false);
  act->AddComponent<Recorder>(&j);
  GameObject* deact = GameObject::Create("deact");
  deact->AddComponent<Recorder>(&j);
  GameObject* doomed = GameObject::Create("doomed");
  doomed->AddComponent<Recorder>(&j);
  auto* m = GameObject::Create("m")->AddComponent<Mutator>();
  // Mutator's Update uses these pointers without a check, so they are set before the first frame
  // runs.
  m->j = &j;
  m->toActivate = act;
  m->toDeactivate = deact;
  m->toDestroy = doomed;
  // A Ref rather than a raw pointer, since it is tested after the object is gone.
  Ref<GameObject> doomedRef = doomed;
  Frames(1);  // starts everything; the mutator acts during its Update
  auto has = [&](const char* s) { return std::find(j.begin(), j.end(), s) != j.end(); };
  EXPECT_TRUE(has("born:Awake"));
  EXPECT_FALSE(has("born:Update"));  // created during Update: starts next frame
  EXPECT_TRUE(has("act:Awake"));
  EXPECT_TRUE(has("deact:OnDisable"));
  EXPECT_TRUE(has("doomed:OnDestroy"));  // at the end of the frame
  EXPECT_FALSE(doomedRef);
  j.clear();
  Frames(1);
  EXPECT_TRUE(has("born:Start"));
  EXPECT_TRUE(has("born:Update"));
  EXPECT_TRUE(has("act:Start"));
  EXPECT_FALSE(has("deact:Update"));
}

TEST_F(CoreTest, HandlesReadAsNoneOnceDestroyed) {
  GameObject* g = GameObject::Create("x");
  std::vector<std::string> j;
  Ref<Recorder> comp = g->AddComponent<Recorder>(&j);
  Ref<GameObject> obj = g;
  Ref<Transform> tr = g->GetTransform();
  Destroy(g);
  EXPECT_TRUE(obj);  // still there until the end of the frame
  Frames(1);
  EXPECT_FALSE(obj);
  EXPECT_FALSE(comp);
  EXPECT_FALSE(tr);
  EXPECT_EQ(obj.Get(), nullptr);
  // An expired handle still remembers that it once pointed at something.
  EXPECT_TRUE(obj.WasSet());
}

TEST_F(CoreTest, DelayedDestroyUsesGameTime) {
  Ref<GameObject> g = GameObject::Create("later");
  Destroy(g.Get(), 0.5f);
  Frames(29, 1.0 / 60);  // 0.483 s
  EXPECT_TRUE(g);
  // With game time stopped, the ten frames add nothing and the delay stays at 0.483 s.
  Time::SetTimeScale(0);
  Frames(10);
  EXPECT_TRUE(g);
  Time::SetTimeScale(1);
  // 31 scaled frames in all make 31 / 60 = 0.517 s, past the half second.
  Frames(2);
  EXPECT_FALSE(g);
}

TEST_F(CoreTest, DestroyingAParentDestroysChildrenAndComponentOnly) {
  std::vector<std::string> j;
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child");
  child->GetTransform()->SetParent(parent->GetTransform());
  Ref<GameObject> childRef = child;
  Ref<Recorder> rec = parent->AddComponent<Recorder>(&j);
  // Destroying a component leaves the object that carried it alive.
  DestroyImmediate(rec.Get());
  EXPECT_FALSE(rec);
  EXPECT_TRUE(parent->IsAlive());
  Destroy(parent);
  Frames(1);
  EXPECT_FALSE(childRef);
  // The child went with its parent, so the world is empty.
  EXPECT_EQ(World::Get().ObjectCount(), 0);
}

TEST_F(CoreTest, UnknownTagIsReportedAndIgnored) {
  LogCapture cap;
  GameObject* g = GameObject::Create("t");
  g->SetTag("NoSuchTag");
  // The failed call leaves the default tag in place.
  EXPECT_EQ(g->Tag(), "Untagged");
  EXPECT_TRUE(cap.Contains("[GameObject] Tag: NoSuchTag is not defined."));
  EXPECT_FALSE(g->CompareTag("NoSuchTag"));
  Tags::Define("line");
  g->SetTag("line");
  EXPECT_TRUE(g->CompareTag("line"));
}

TEST_F(CoreTest, FindsByTypeTagAndName) {
  std::vector<std::string> j;
  Tags::Define("Wall");
  GameObject* a = GameObject::Create("a");
  a->SetTag("Wall");
  a->AddComponent<Recorder>(&j);
  GameObject* b = GameObject::Create("b");
  b->AddComponent<Recorder>(&j);
  b->SetActive(false);
  // b is inactive, so it is found only when the argument true asks for inactive objects as well.
  EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 2u);
  EXPECT_EQ(FindObjectsOfTypeAndTag<Recorder>("Wall").size(), 1u);
  EXPECT_EQ(GameObject::Find("a"), a);
  EXPECT_EQ(GameObject::Find("b"), nullptr);  // inactive
  EXPECT_EQ(GameObject::FindWithTag("Wall"), a);
}

namespace {

// Destroys its own object at once from its Update, then goes on using itself.
class SelfDestroyer : public Behaviour {
 public:
  // Static, because the component is gone by the time the test reads the results.
  static inline bool goneAtOnce = false;
  static inline bool destroyedSeen = false;
  int updatesAfter = 0;
  void Update() override {
    // The handle is taken before the destruction, so that it can be asked afterwards whether the
    // object is gone.
    Ref<GameObject> self = GetGameObject();
    DestroyImmediate(GetGameObject());
    goneAtOnce = !self;
    // Writes to the component after its own destruction: its memory has to outlast the running
    // Update.
    ++updatesAfter;
  }
  void OnDestroy() override { destroyedSeen = true; }
};

}  // namespace

TEST_F(CoreTest, DestroyImmediateOfItsOwnObjectFromUpdate) {
  // Statics keep their values between tests, so they are reset here.
  SelfDestroyer::goneAtOnce = SelfDestroyer::destroyedSeen = false;
  GameObject* g = GameObject::Create("self");
  g->AddComponent<SelfDestroyer>();
  std::vector<std::string> j;
  GameObject::Create("next")->AddComponent<Recorder>(&j);
  Frames(2);
  EXPECT_TRUE(SelfDestroyer::goneAtOnce);
  EXPECT_TRUE(SelfDestroyer::destroyedSeen);
  EXPECT_EQ(World::Get().ObjectCount(), 1);
  // The object after it in the list still updates in both frames.
  EXPECT_EQ(std::count(j.begin(), j.end(), "next:Update"), 2);
}

TEST_F(CoreTest, BehaviourDisabledBeforeItIsAddedWakesDisabled) {
  std::vector<std::string> j;
  auto r = std::make_unique<Recorder>(&j, "r");
  // Set while the component has no object yet, so the flag has to survive being added.
  r->SetEnabled(false);
  GameObject* g = GameObject::Create("g");
  auto* added = static_cast<Recorder*>(g->AddComponent(std::move(r)));
  Frames(1);
  // Awake runs even for a disabled component; OnEnable and Start wait until it is enabled.
  EXPECT_EQ(j, (std::vector<std::string>{"r:Awake"}));
  added->SetEnabled(true);
  Frames(1);
  // Guards the range below, which would read past the end of a shorter journal.
  ASSERT_GE(j.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(j.begin(), j.begin() + 3),
            (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start"}));
  EXPECT_EQ(std::count(j.begin(), j.end(), "r:Update"), 1);
}

namespace {

// Overrides one per-frame callback and counts its calls.
class OnlyLate : public Behaviour {
 public:
  int calls = 0;
  void LateUpdate() override { ++calls; }
};
class OnlyFixed : public Behaviour {
 public:
  int calls = 0;
  void FixedUpdate() override { ++calls; }
};

}  // namespace

// The world stops visiting a component for a callback its type leaves alone; the ones it overrides
// keep coming, also after it was switched off and on.
TEST_F(CoreTest, AComponentKeepsTheCallbacksItOverridesAndLosesNoneOfThem) {
  auto* late = GameObject::Create("late")->AddComponent<OnlyLate>();
  auto* fixed = GameObject::Create("fixed")->AddComponent<OnlyFixed>();
  // 0.02 s frames give one fixed step each, so both counters grow by one per frame: 3 + 4 = 7,
  // with nothing from the two frames spent switched off.
  Frames(3, 0.02);
  late->SetEnabled(false);
  fixed->GetGameObject()->SetActive(false);
  Frames(2, 0.02);
  late->SetEnabled(true);
  fixed->GetGameObject()->SetActive(true);
  Frames(4, 0.02);
  EXPECT_EQ(late->calls, 7);
  EXPECT_EQ(fixed->calls, 7);
}

// Components that cannot start yet (inactive or disabled) do not wait in the frame's list; once
// able, they start in the order they woke, whatever the order they were switched on in.
TEST_F(CoreTest, ComponentsThatWaitedToStartStartInTheOrderTheyWoke) {
  std::vector<std::string> j;
  auto make = [&j](const char* name) {
    GameObject* g = GameObject::Create(name);
    return g->AddComponent<Recorder>(&j);
  };
  make("a");
  Recorder* b = make("b");
  Recorder* c = make("c");
  Recorder* d = make("d");
  b->GetGameObject()->SetActive(false);
  c->GetGameObject()->SetActive(false);
  d->SetEnabled(false);
  // Clears the journal before running, so that each result holds the starts of that one frame.
  auto startsOfNextFrame = [&j] {
    j.clear();
    Frames(1);
    std::vector<std::string> starts;
    for (const std::string& line : j)
      if (line.ends_with(":Start")) starts.push_back(line);
    return starts;
  };
  // All four woke when added, but three were switched off before their first frame, so only a
  // starts.
  EXPECT_EQ(startsOfNextFrame(), (std::vector<std::string>{"a:Start"}));
  // c is switched on before b, yet b starts first because it woke first.
  c->GetGameObject()->SetActive(true);
  b->GetGameObject()->SetActive(true);
  EXPECT_EQ(startsOfNextFrame(), (std::vector<std::string>{"b:Start", "c:Start"}));
  // Enabled while a document is being built.
  World::Get().BeginBatch();
  // d comes back through SetEnabled instead of SetActive; either way has to return a waiting
  // component to its start.
  d->SetEnabled(true);
  World::Get().EndBatch();
  EXPECT_EQ(startsOfNextFrame(), (std::vector<std::string>{"d:Start"}));
}
