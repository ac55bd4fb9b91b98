/*
 * Pins down how an event treats its listener list: the order of calls, removal by token or by
 * object and member function, changes made during a call, and targets that have been destroyed.
 * Listeners push numbers or add to counters, and the tests compare the results. Tests whose
 * targets are game objects use the CoreTest world; the first two need none.
 */
#include "CoreFixture.h"
#include "engine/core/Event.h"
#include "engine/core/SceneEvent.h"

using namespace engine;

namespace {
struct Listener {
  std::vector<int>* out;
  int id;
  void Hit() { out->push_back(id); }
};
}  // namespace

TEST(EventTest, ListenersRunInOrderAndAreRemovedByIdentity) {
  std::vector<int> out;
  Listener a{&out, 1}, b{&out, 2};
  Event<> e;
  e.Add(&a, &Listener::Hit);
  EventToken t = e.Add([&] { out.push_back(9); });
  e.Add(&b, &Listener::Hit);
  e.Invoke();
  EXPECT_EQ(out, (std::vector<int>{1, 9, 2}));
  out.clear();
  EXPECT_TRUE(e.Remove(&a, &Listener::Hit));
  EXPECT_FALSE(e.Remove(&a, &Listener::Hit));
  EXPECT_TRUE(e.Remove(t));
  e.Invoke();
  EXPECT_EQ(out, (std::vector<int>{2}));
}

TEST(EventTest, ChangingListenersDuringInvocationAffectsTheNextOne) {
  std::vector<int> out;
  Event<int> e;
  // Declared ahead of the first listener, which captures it by reference and reads it at Invoke,
  // after the real token has been stored.
  EventToken second = 0;
  e.Add([&](int v) {
    out.push_back(v);
    e.Remove(second);
    e.Add([&](int w) { out.push_back(w * 10); });
  });
  second = e.Add([&](int v) { out.push_back(-v); });
  e.Invoke(1);
  EXPECT_EQ(out, (std::vector<int>{1, -1}));
  out.clear();
  e.Invoke(2);
  // The listener added by the first call gives 2 * 10 = 20; the one added during this call waits
  // for the next.
  EXPECT_EQ(out, (std::vector<int>{2, 20}));
}

TEST_F(CoreTest, SceneEventSkipsDestroyedTargets) {
  int calls = 0;
  GameObject* g = GameObject::Create("target");
  SceneEvent ev;
  ev.persistentCalls.push_back(PersistentCall{Ref<Object>(g), "Poke", {}, [&] { ++calls; }});
  ev.AddListener([&] { calls += 10; });
  ev.Invoke();
  EXPECT_EQ(calls, 11);
  Destroy(g);
  Frames(1);
  ev.Invoke();
  // 11 + 10: the persistent call is skipped once its target is gone, while the plain listener
  // still runs.
  EXPECT_EQ(calls, 21);
}

namespace {
class Counter : public Behaviour {
 public:
  static inline int hits = 0;
  void Hit() { ++hits; }
};
}  // namespace

TEST_F(CoreTest, ListenerOfADestroyedOwnerIsSkipped) {
  Counter::hits = 0;
  Event<> e;
  GameObject* g = GameObject::Create("owner");
  e.Add(g->AddComponent<Counter>(), &Counter::Hit);
  e.Invoke();
  DestroyImmediate(g);
  e.Invoke();  // would call into the freed component
  EXPECT_EQ(Counter::hits, 1);
  EXPECT_EQ(e.Count(), 1);
}

TEST_F(CoreTest, ListenerWithoutAnOwnerIsRefused) {
  Event<> e;
  LogCapture cap;
  EXPECT_EQ(e.Add(static_cast<Counter*>(nullptr), &Counter::Hit), 0u);
  EXPECT_TRUE(cap.Contains("[Event] A listener's owner is missing or destroyed; not added"));
  EXPECT_TRUE(e.Empty());
}
