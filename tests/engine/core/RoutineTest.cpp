/*
 * Tests routines, which are coroutines resumed by the frame loop, and delayed calls on components.
 * A started routine runs at once to its first wait; later frames resume it when the wait has
 * ended, and it stops when its object is deactivated or destroyed. The components log strings,
 * count calls or store frame numbers, so the tests can tell how far a routine has come and when.
 */
#include "CoreFixture.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

class Waiter : public Behaviour {
 public:
  std::vector<std::string> log;
  bool flag = false;

  Routine Sequence() {
    log.push_back("begin");
    co_await NextFrame();
    log.push_back("frame " + std::to_string(Time::FrameCount()));
    co_await Seconds(0.5);
    log.push_back("scaled");
    co_await Until([this] { return flag; });
    log.push_back("until");
    co_await Child();
    log.push_back("after child");
  }
  Routine Child() {
    log.push_back("child");
    co_await NextFrame();
    log.push_back("child done");
  }
  Routine Real() {
    co_await RealSeconds(0.1);
    log.push_back("real");
  }
  Routine Forever() {
    for (;;) {
      co_await NextFrame();
      log.push_back("tick");
    }
  }
};

}  // namespace

TEST_F(CoreTest, RoutineWaitsResumeInLaterFrames) {
  auto* w = GameObject::Create("w")->AddComponent<Waiter>();
  RoutineHandle h = w->StartRoutine(w->Sequence());
  EXPECT_EQ(w->log, (std::vector<std::string>{"begin"}));  // runs at once up to the first wait
  Frames(1);
  EXPECT_EQ(w->log.back(), "frame 1");
  Frames(29);  // 0.483 s of the half second
  EXPECT_EQ(w->log.back(), "frame 1");
  // 31 / 60 = 0.517 s since the wait began in frame 1.
  Frames(2);
  EXPECT_EQ(w->log.back(), "scaled");
  // flag is still false, so more frames change nothing.
  Frames(3);
  EXPECT_EQ(w->log.back(), "scaled");
  w->flag = true;
  // One frame ends the wait and goes on into Child, which runs to its own first wait.
  Frames(1);
  EXPECT_EQ(w->log.back(), "child");
  EXPECT_TRUE(h.IsRunning());
  Frames(2);
  EXPECT_EQ(w->log.back(), "after child");
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(CoreTest, RealTimeWaitsIgnoreTimeScale) {
  auto* w = GameObject::Create("w")->AddComponent<Waiter>();
  w->StartRoutine(w->Real());
  w->StartRoutine(w->Sequence());
  Time::SetTimeScale(0);
  // 0.12 s of real time is past the 0.1 s wait, while the scaled wait gets no time at all.
  Frames(12, 0.01);
  EXPECT_NE(std::find(w->log.begin(), w->log.end(), "real"), w->log.end());
  EXPECT_EQ(std::find(w->log.begin(), w->log.end(), "scaled"), w->log.end());
  Time::SetTimeScale(1);
}

TEST_F(CoreTest, RoutinesStopWithTheirOwner) {
  auto* w = GameObject::Create("w")->AddComponent<Waiter>();
  RoutineHandle h = w->StartRoutine(w->Forever());
  Frames(2);
  EXPECT_EQ(w->log.size(), 2u);
  w->GetGameObject()->SetActive(false);
  EXPECT_FALSE(h.IsRunning());
  w->GetGameObject()->SetActive(true);
  Frames(2);
  // Switching the object on again does not bring back the stopped routine.
  EXPECT_EQ(w->log.size(), 2u);

  RoutineHandle h2 = w->StartRoutine(w->Forever());
  Frames(1);
  h2.Stop();
  Frames(1);
  // Two ticks from the first routine and one from h2 before its Stop.
  EXPECT_EQ(w->log.size(), 3u);

  RoutineHandle h3 = w->StartRoutine(w->Forever());
  Destroy(w->GetGameObject());
  Frames(2);
  EXPECT_FALSE(h3.IsRunning());
}

TEST_F(CoreTest, RoutineOnInactiveObjectIsRefused) {
  LogCapture cap;
  GameObject* g = GameObject::Create("off");
  auto* w = g->AddComponent<Waiter>();
  g->SetActive(false);
  RoutineHandle h = w->StartRoutine(w->Forever());
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(cap.Contains("[Routine] Routine couldn't be started because the game object 'off' is inactive!"));
}

namespace {
class Caller : public Behaviour {
 public:
  int a = 0, b = 0;
  void A() { ++a; }
  void B() { ++b; }
};
}  // namespace

TEST_F(CoreTest, DelayedCallsAreKeyedByMemberFunction) {
  auto* c = GameObject::Create("c")->AddComponent<Caller>();
  c->Invoke(&Caller::A, 0.1f);
  c->Invoke(&Caller::B, 0.1f);
  EXPECT_TRUE(c->IsInvoking(&Caller::A));
  c->CancelInvoke(&Caller::A);
  EXPECT_FALSE(c->IsInvoking(&Caller::A));
  EXPECT_TRUE(c->IsInvoking(&Caller::B));
  // 10 / 60 = 0.167 s, past the 0.1 s delay.
  Frames(10);
  EXPECT_EQ(c->a, 0);
  EXPECT_EQ(c->b, 1);
  c->InvokeRepeating(&Caller::A, 0.0f, 0.05f);
  Frames(6, 0.05);
  // No delay and a period equal to the frame time: one call in each of the six frames.
  EXPECT_EQ(c->a, 6);
  // The form without an argument stops the repeating call as well.
  c->CancelInvoke();
  Frames(3, 0.05);
  EXPECT_EQ(c->a, 6);
}

namespace {

class Ticker : public Behaviour {
 public:
  int ticks = 0;
  Routine Tick() {
    for (;;) {
      co_await NextFrame();
      ++ticks;
    }
  }
};

}  // namespace

TEST_F(CoreTest, RoutineStartedWithoutOwnerStopsWithTheObjectItRunsOn) {
  GameObject* g = GameObject::Create("ticker");
  auto* t = g->AddComponent<Ticker>();
  // Started directly, not through the component, yet Tick uses the component's members whenever it
  // resumes, so it must end with it.
  RoutineHandle h = Routines::Start(t->Tick());
  Frames(2);
  EXPECT_EQ(t->ticks, 2);
  DestroyImmediate(g);
  Frames(3);  // would resume into the freed component
  EXPECT_FALSE(h.IsRunning());
}

namespace {

struct Flag : PendingOperation {
  bool done = false;
  bool IsDone() const override { return done; }
};

// One routine works a few frames; another waits on it (or on the operation it completes).
class Chain : public Behaviour {
 public:
  RoutineHandle worker;
  std::shared_ptr<Flag> operation = std::make_shared<Flag>();
  // -1 stands for not reached yet.
  long long resumedAt = -1, finishedAt = -1;

  Routine WaitOnRoutine() {
    // A routine runs at once to its first wait, and the waiter may be started before worker is
    // assigned. This one frame of delay makes sure the handle is set when it is awaited.
    co_await NextFrame();
    co_await worker;
    resumedAt = Time::FrameCount();
  }
  Routine WaitOnOperation() {
    co_await NextFrame();
    co_await operation;
    resumedAt = Time::FrameCount();
  }
  Routine Work() {
    for (int i = 0; i < 3; ++i) co_await NextFrame();
    finishedAt = Time::FrameCount();
    // Set in the frame just recorded, so the routine and the operation end together.
    operation->done = true;
  }
};

struct WaitOrderCase {
  const char* name;
  bool onOperation;
  bool waiterFirst;
};

class WaitOrderTest : public CoreTest, public ::testing::WithParamInterface<WaitOrderCase> {};

}  // namespace

TEST_P(WaitOrderTest, WaiterResumesInTheFrameTheWaitEnds) {
  auto* c = GameObject::Create("chain")->AddComponent<Chain>();
  auto startWaiter = [&] { c->StartRoutine(GetParam().onOperation ? c->WaitOnOperation() : c->WaitOnRoutine()); };
  if (GetParam().waiterFirst) startWaiter();
  c->worker = c->StartRoutine(c->Work());
  if (!GetParam().waiterFirst) startWaiter();
  Frames(6);
  // Without this, two values still at -1 would compare equal and pass.
  ASSERT_GT(c->finishedAt, 0);
  EXPECT_EQ(c->resumedAt, c->finishedAt);
}

// Both starting orders are tried for each kind of wait, since a waiter ahead of the worker may
// already have had its turn when the work ends. The lambda puts the case names into the test
// names.
INSTANTIATE_TEST_SUITE_P(Orders, WaitOrderTest,
                         ::testing::Values(WaitOrderCase{"RoutineLaterInTheList", false, true},
                                           WaitOrderCase{"RoutineEarlierInTheList", false, false},
                                           WaitOrderCase{"OperationDoneByALaterRoutine", true, true},
                                           WaitOrderCase{"OperationDoneByAnEarlierRoutine", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });
