/*
 * Links a line's events to scene events for as long as this component lives. Start picks one
 * source, the demo line or the main line, and Forward records each subscription so that OnDestroy
 * can undo it.
 */
#include "ui/menu/EventsController.h"

#include "engine/core/Log.h"
#include "gameplay/line/MainLine.h"
#include "ui/menu/DemoLineEvents.h"

namespace Veltor::NewUI {

// The handler keeps a raw pointer to the target, a member of this component, so the subscription
// must be removed before the component goes away.
void EventsController::Forward(engine::Event<>& source, engine::SceneEvent& target) {
  engine::SceneEvent* forwarded = &target;
  links_.push_back({&source, source.Add([forwarded] { forwarded->Invoke(); })});
}

void EventsController::Start() {
  if (skinDemo) {
    // The scene reference is a plain component, so the cast checks that it really offers the demo
    // events.
    auto* demo = dynamic_cast<DemoLineEvents*>(skinDemoLine.Get());
    if (!demo) {
      engine::Log::Error("[EventsController] skinDemo is set but skinDemoLine is no demo line");
      return;
    }
    sourceOwner_ = skinDemoLine.Get();
    Forward(demo->OnStart, OnGameBegin);
    Forward(demo->OnTurn, OnChangeDirection);
    Forward(demo->OnReset, onReset);
    return;
  }
  MainLine* line = MainLine::Instance();
  if (!line) {
    engine::Log::Error("[EventsController] no line in the scene; its events are not forwarded");
    return;
  }
  sourceOwner_ = line;
  Forward(line->OnStart, OnGameBegin);
  Forward(line->OnDie, OnGameOver);
  Forward(line->OnTurn, OnChangeDirection);
  Forward(line->OnLanding, OnTouchGround);
  Forward(line->OnLeaving, OnLeaveGround);
  Forward(line->OnReset, onReset);
}

void EventsController::OnDestroy() {
  // The source may already be gone when the whole scene unloads.
  if (sourceOwner_)
    for (const Link& link : links_) link.source->Remove(link.token);
  links_.clear();
}

}  // namespace Veltor::NewUI
