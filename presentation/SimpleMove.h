#pragma once
// Raises (or shifts along one axis) a group of objects when the line passes through this trigger.
// With AutoInitialization the objects first sink by the same amount, so the raise brings them
// back to where they were placed.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace Veltor {

class MainLine;

class SimpleMove : public engine::Behaviour {
 public:
  // Stored in level documents: never renumber.
  enum class Angles : std::int32_t { X = 0, Y = 1, Z = 2 };

  struct UpPosMode {
    bool Using = false;
    Angles angles = Angles::X;
    float newAddPos = 5;
    float NeedTime = 0;
    bool LocalMove = false;
    bool AutoInitialization = false;
    static void Reflect(engine::TypeBuilder<UpPosMode>& t) {
      t.Field("Using", &UpPosMode::Using)
          .Field("angles", &UpPosMode::angles)
          .Field("newAddPos", &UpPosMode::newAddPos)
          .Field("NeedTime", &UpPosMode::NeedTime)
          .Field("LocalMove", &UpPosMode::LocalMove)
          .Field("AutoInitialization", &UpPosMode::AutoInitialization);
    }
  };
  // Its settings are kept and its start positions recorded, but it moves nothing; while it is in
  // use the raise mode does not react to the line either.
  struct BasicMoveMode {
    bool Using = false;
    engine::Vector3 newPosition{0, 0, 0};
    float NeedTime = 0;
    bool LocalMove = false;
    static void Reflect(engine::TypeBuilder<BasicMoveMode>& t) {
      t.Field("Using", &BasicMoveMode::Using)
          .Field("newPosition", &BasicMoveMode::newPosition)
          .Field("NeedTime", &BasicMoveMode::NeedTime)
          .Field("LocalMove", &BasicMoveMode::LocalMove);
    }
  };

  engine::Ease moveEase = engine::Ease::InQuad;
  std::vector<engine::Ref<engine::Transform>> moveObjects;
  UpPosMode useUpPosMode;
  BasicMoveMode useBasicMoveMode;
  std::vector<engine::Vector3> startPos;
  engine::Ref<MainLine> mainLine;

  // Puts every object back where it was recorded (and stops the raise of this component).
  void reset();

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  static void Reflect(engine::TypeBuilder<SimpleMove>& t) {
    t.Field("moveEase", &SimpleMove::moveEase)
        .Field("moveObjects", &SimpleMove::moveObjects)
        .Field("useUpPosMode", &SimpleMove::useUpPosMode)
        .Field("useBasicMoveMode", &SimpleMove::useBasicMoveMode)
        .Method("reset", &SimpleMove::reset);
  }

 private:
  bool MovesLocally() const;
  bool MovesInWorld() const;

  std::vector<engine::Tween> tweens_;
};

}  // namespace Veltor
