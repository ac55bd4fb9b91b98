/*
 * Offers scene-wired events that mirror the line's own, so scene objects can react without knowing
 * the line class. With skinDemo set, just OnGameBegin, OnChangeDirection and onReset are
 * forwarded, because the demo line has no other events.
 */
#pragma once
// Forwards the line's events (or the skin page's demo line's) to events wired in the scene.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/data/TypeBuilder.h"

namespace Veltor::NewUI {

class EventsController : public engine::Behaviour {
 public:
  engine::SceneEvent OnGameBegin;
  engine::SceneEvent OnGameOver;
  engine::SceneEvent OnChangeDirection;
  engine::SceneEvent OnTouchGround;
  engine::SceneEvent OnLeaveGround;
  engine::SceneEvent onReset;
  bool skinDemo = false;
  // A component implementing DemoLineEvents.
  engine::Ref<engine::Component> skinDemoLine;

  void Start() override;
  void OnDestroy() override;

  static void Reflect(engine::TypeBuilder<EventsController>& t) {
    t.Field("OnGameBegin", &EventsController::OnGameBegin)
        .Field("OnGameOver", &EventsController::OnGameOver)
        .Field("OnChangeDirection", &EventsController::OnChangeDirection)
        .Field("OnTouchGround", &EventsController::OnTouchGround)
        .Field("OnLeaveGround", &EventsController::OnLeaveGround)
        .Field("onReset", &EventsController::onReset)
        .Field("skinDemo", &EventsController::skinDemo)
        .Field("skinDemoLine", &EventsController::skinDemoLine);
  }

 private:
  // One subscription: the event and the token needed to remove it. The event pointer leads into
  // the source object, so it may be used only while sourceOwner_ is still alive.
  struct Link {
    engine::Event<>* source;
    engine::EventToken token;
  };
  void Forward(engine::Event<>& source, engine::SceneEvent& target);

  std::vector<Link> links_;
  // Stays empty when Start finds no usable source, and OnDestroy then removes nothing.
  engine::Ref<engine::Object> sourceOwner_;
};

}  // namespace Veltor::NewUI
