#include "gameplay/line/PlayerCubes.h"

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace Veltor {
namespace {

void CollectBelow(const engine::Transform& t, std::vector<engine::Ref<engine::Transform>>& out) {
  for (engine::Transform* child : t.Children()) {
    out.emplace_back(child);
    CollectBelow(*child, out);
  }
}

}  // namespace

void PlayerCubes::TriggerEffect(const engine::Collision* collision) {
  Fragments.clear();
  CollectBelow(*GetTransform(), Fragments);
  if (!collision || collision->ContactCount() == 0) return;

  for (const engine::Ref<engine::Transform>& fragment : Fragments) {
    if (!fragment) continue;
    fragment->GetGameObject()->SetActive(true);
    const float s = engine::Random::Range(size, size * 1.05f);
    fragment->SetLocalScale({s, s, s});
    const engine::Quaternion rotation = engine::Random::Rotation();
    fragment->SetRotation(rotation);
    // The push direction is the rotation's Euler angles taken as a vector; Normalized() gives zero
    // for a (near) zero vector, which means no push.
    const engine::Vector3 direction = rotation.EulerAngles().Normalized();
    if (direction == engine::Vector3::Zero()) continue;
    if (auto* body = fragment->GetGameObject()->GetComponent<engine::Rigidbody>())
      body->AddForce(direction * 1.0f, engine::ForceMode::Impulse);
  }
}

}  // namespace Veltor
