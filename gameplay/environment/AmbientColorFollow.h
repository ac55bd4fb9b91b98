#pragma once
// Copies its three colours into the ambient sky, equator and ground colours every frame; animations
// drive the fields.
#include "engine/core/Behaviour.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Color.h"

namespace Veltor {

class AmbientColorFollow : public engine::Behaviour {
 public:
  engine::Color sky{0, 0, 0, 0};
  engine::Color equator{0, 0, 0, 0};
  engine::Color ground{0, 0, 0, 0};

  void Update() override;
  static void Reflect(engine::TypeBuilder<AmbientColorFollow>& t) {
    t.Field("sky", &AmbientColorFollow::sky)
        .Field("equator", &AmbientColorFollow::equator)
        .Field("ground", &AmbientColorFollow::ground);
  }
};

}  // namespace Veltor
