/*
 * Fixes the order of work inside one frame and the number of fixed steps it makes. A probe
 * component and a set of named systems write into the same journal, so comparing that list checks
 * systems, component callbacks, routines and delayed calls against each other. The second test
 * counts fixed steps alone.
 */
#include "CoreFixture.h"

using namespace engine;

namespace {

class OrderProbe : public Recorder {
 public:
  using Recorder::Recorder;
  void Start() override {
    Recorder::Start();
    StartRoutine(EachFrame());
    StartRoutine(AtEndOfFrame());
    Invoke(&OrderProbe::Delayed, 0.0f);
  }
  void Delayed() { Note("Invoke"); }
  Routine EachFrame() {
    for (;;) {
      co_await NextFrame();
      Note("Routine");
    }
  }
  Routine AtEndOfFrame() {
    for (;;) {
      co_await EndOfFrame();
      Note("EndOfFrame");
    }
  }
};

}  // namespace

TEST_F(CoreTest, OneFrameRunsInTheWrittenOrder) {
  std::vector<std::string> j;
  auto sys = [&](FramePhase p, const char* name) { FrameLoop::AddSystem(p, name, [&j, name] { j.push_back(name); }); };
  sys(FramePhase::Input, "input");
  sys(FramePhase::FixedStep, "physics");
  sys(FramePhase::AfterUpdate, "tweens");
  sys(FramePhase::Render, "render");
  sys(FramePhase::Gui, "gui");

  GameObject* g = GameObject::Create("p");
  g->AddComponent<OrderProbe>(&j);
  EXPECT_EQ(j, (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
  j.clear();

  // 0.02 s frames give exactly one fixed step each.
  FrameLoop::RunFrame(0.02);
  // No p:Routine yet: the routine began its wait in this frame's Start, so it first resumes in the
  // next frame.
  EXPECT_EQ(j, (std::vector<std::string>{"input", "p:Start", "p:FixedUpdate", "physics", "p:Update", "tweens",
                                         "p:Invoke", "p:LateUpdate", "render", "p:OnGUI", "gui", "p:EndOfFrame"}));
  j.clear();
  Destroy(g);
  FrameLoop::RunFrame(0.02);
  // Destroy waits for the end of the frame, so the object still gets a full frame first. The
  // one-shot Invoke does not come back.
  EXPECT_EQ(j, (std::vector<std::string>{"input", "p:FixedUpdate", "physics", "p:Update", "tweens", "p:Routine",
                                         "p:LateUpdate", "render", "p:OnGUI", "gui", "p:EndOfFrame", "p:OnDisable",
                                         "p:OnDestroy"}));
  // The systems hold a reference to j, which ends with this test.
  for (const char* n : {"input", "physics", "tweens", "render", "gui"}) FrameLoop::RemoveSystem(n);
}

TEST_F(CoreTest, FixedStepsFollowAccumulatedGameTime) {
  std::vector<std::string> j;
  GameObject::Create("f")->AddComponent<Recorder>(&j);
  auto fixedCount = [&] { return std::count(j.begin(), j.end(), "f:FixedUpdate"); };
  FrameLoop::RunFrame(0.01);
  EXPECT_EQ(fixedCount(), 0);
  FrameLoop::RunFrame(0.01);
  EXPECT_EQ(fixedCount(), 1);
  FrameLoop::RunFrame(0.05);  // two more steps, 0.01 carried
  EXPECT_EQ(fixedCount(), 3);
  // With no game time passing, nothing is added to the carried 0.01 s and no step falls due.
  Time::SetTimeScale(0);
  FrameLoop::RunFrame(0.05);
  EXPECT_EQ(fixedCount(), 3);
  Time::SetTimeScale(1);
}
