#pragma once
// Effects made at run time remove themselves: this destroys its object `lifetime` seconds of game
// time after it starts, and grows and fades its sprites meanwhile.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {
template <class T>
class TypeBuilder;
class SpriteRenderer;
}  // namespace engine

namespace Veltor {

class DestroyAfter : public engine::Behaviour {
 public:
  float lifetime = 1.0f;
  float growPerSecond = 1.5f;  // added to the scale factor each second

  void Start() override;
  void Update() override;

  static void Reflect(engine::TypeBuilder<DestroyAfter>& t);

 private:
  float age_ = 0;
  engine::Vector3 startScale_{1, 1, 1};
  std::vector<engine::SpriteRenderer*> sprites_;  // this frame's, kept for the vector's capacity
};

}  // namespace Veltor
