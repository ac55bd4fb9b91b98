#pragma once
// Flips objects on and off when the line passes during a run. Crowns record the objects' states and
// put them back on revival when the switch happened after the crown.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

namespace Veltor {

class MainLine;

class SetActive : public engine::Behaviour {
 public:
  struct Activation {
    engine::Ref<engine::GameObject> target;
    bool active = false;

    static void Reflect(engine::TypeBuilder<Activation>& t) {
      t.Field("target", &Activation::target).Field("active", &Activation::active);
    }
  };

  engine::Ref<MainLine> mainLine;
  std::vector<Activation> activationObjects;
  std::vector<engine::Ref<engine::GameObject>> targets;
  std::int32_t checkPointCount = 0;

  // Flips every target.
  void ActiveSet();
  // Records every target's own active flag (a crown being taken).
  void AddActive();
  // Puts the recorded flags back (a revival).
  void ActiveReset();

  // The crown stamp now: 1, 2 or 3 for the line's filled slots in order, else `previous`.
  static std::int32_t CrownStamp(const MainLine* line, std::int32_t previous);

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  static void Reflect(engine::TypeBuilder<SetActive>& t) {
    t.Field("targets", &SetActive::targets)
        .Method("ActiveSet", &SetActive::ActiveSet)
        .Method("AddActive", &SetActive::AddActive)
        .Method("ActiveReset", &SetActive::ActiveReset);
  }
};

}  // namespace Veltor
