#pragma once
// What the events forwarder needs of the skin page's demo line; the demo line implements it.
#include "engine/core/Event.h"

namespace Veltor::NewUI {

class DemoLineEvents {
 public:
  virtual ~DemoLineEvents() = default;
  engine::Event<> OnStart;
  engine::Event<> OnTurn;
  engine::Event<> OnReset;
};

}  // namespace Veltor::NewUI
