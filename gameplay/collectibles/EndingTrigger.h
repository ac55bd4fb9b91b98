#pragma once
// A volume of the end gate: Open swings the doors apart, Win makes the line immortal and starts
// the win. The gate is the Ending on this object or the nearest parent.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/data/TypeBuilder.h"

namespace Veltor {

class Ending;

class EndingTrigger : public engine::Behaviour {
 public:
  enum class EndType : std::int32_t { Win = 0, Open = 1 };

  EndType endType = EndType::Win;

  void OnTriggerEnter(engine::Collider& other) override;

  static void Reflect(engine::TypeBuilder<EndingTrigger>& t);

 private:
  Ending* FindEnding() const;
};

}  // namespace Veltor
