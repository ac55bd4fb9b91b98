#pragma once
// Sets objects on or off when the line passes; with Follow they start in the opposite state.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

namespace Veltor {

class BoolSetActive : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> ActiveObjs;
  bool SetAcitve = false;
  bool Follow = false;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  static void Reflect(engine::TypeBuilder<BoolSetActive>& t) {
    t.Field("ActiveObjs", &BoolSetActive::ActiveObjs)
        .Field("SetAcitve", &BoolSetActive::SetAcitve)
        .Field("Follow", &BoolSetActive::Follow);
  }

 private:
  void SetAll(bool active);
};

}  // namespace Veltor
