// The events forwarder: the line's six events reach the scene's events, a demo line's three do when
// asked, and a forwarder that is gone leaves the line's events harmless.
#include <gtest/gtest.h>

#include "../../support/LineSceneTest.h"
#include "engine/core/Objects.h"
#include "ui/menu/DemoLineEvents.h"
#include "ui/menu/EventsController.h"

namespace menu_test {
namespace {

using Veltor::NewUI::DemoLineEvents;
using Veltor::NewUI::EventsController;

// The least that can stand in for a demo line: a component, so that it can be attached to an
// object, which also carries the demo events.
class DemoLine : public engine::Behaviour, public DemoLineEvents {};

class EventsControllerTest : public test_support::LineSceneTest {
 protected:
  // Gives each of the six scene events a listener that counts in its own slot: 0 begin, 1 over, 2
  // change of direction, 3 touching the ground, 4 leaving it, 5 reset. The listeners keep the
  // pointer, so the array must live as long as events can fire.
  EventsController* Forwarder(int counts[6]) {
    auto* c = Object("Events", {})->AddComponent<EventsController>();
    engine::SceneEvent* events[6] = {&c->OnGameBegin,   &c->OnGameOver,    &c->OnChangeDirection,
                                     &c->OnTouchGround, &c->OnLeaveGround, &c->onReset};
    for (int i = 0; i < 6; ++i) events[i]->AddListener([counts, i] { ++counts[i]; });
    return c;
  }
};

TEST_F(EventsControllerTest, TheLinesEventsReachTheScenesEventsInOrder) {
  Veltor::MainLine* line = AddLine({});
  int counts[6] = {};
  Forwarder(counts);
  // The forwarder connects to the line once it has started, so a frame must pass before the events
  // are fired.
  Frames(1);
  line->OnStart.Invoke();
  line->OnDie.Invoke();
  line->OnTurn.Invoke();
  line->OnTurn.Invoke();
  line->OnLanding.Invoke();
  line->OnLeaving.Invoke();
  line->OnReset.Invoke();
  // Two turns were fired and one of everything else, so slot 2 holds 2. An event wired to the
  // wrong target would shift a count to another slot.
  const int want[6] = {1, 1, 2, 1, 1, 1};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(counts[i], want[i]) << "event " << i;
}

TEST_F(EventsControllerTest, ADemoLineForwardsItsStartTurnAndReset) {
  AddLine({});
  auto* demo = Object("Demo", {})->AddComponent<DemoLine>();
  int counts[6] = {};
  EventsController* c = Forwarder(counts);
  // The flag and the demo line are set before the first frame, when the forwarder decides what to
  // listen to.
  c->skinDemo = true;
  c->skinDemoLine = demo;
  Frames(1);
  demo->OnStart.Invoke();
  demo->OnTurn.Invoke();
  demo->OnReset.Invoke();
  // A demo line has only start, turn and reset, which land in slots 0, 2 and 5; the other three
  // stay at 0.
  const int want[6] = {1, 0, 1, 0, 0, 1};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(counts[i], want[i]) << "event " << i;
}

TEST_F(EventsControllerTest, AForwarderThatIsGoneNoLongerListens) {
  Veltor::MainLine* line = AddLine({});
  int counts[6] = {};
  EventsController* c = Forwarder(counts);
  Frames(1);
  engine::Destroy(c->GetGameObject());
  // Lets the destruction take effect, so the forwarder is gone before the line fires again.
  Frames(1);
  line->OnTurn.Invoke();
  line->OnDie.Invoke();
  EXPECT_EQ(counts[1] + counts[2], 0);
}

}  // namespace
}  // namespace menu_test
