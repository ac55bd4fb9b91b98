// Document names of the physics components and their enums.
#include "PhysicsTypes.h"

#include "engine/data/EnumNames.h"
#include "engine/data/TypeBuilder.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// The string is the name used in documents, independent of the member's name. Renaming the member
// is harmless, while changing the string leaves existing documents with a field nobody reads.
void Collider::Reflect(TypeBuilder<Collider>& t) {
  t.Field("isTrigger", &Collider::isTrigger_);
}

// Base<Collider>() comes first and brings in the trigger flag, so center and size are the two
// fields added here.
void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
  t.Base<Collider>().Field("center", &BoxCollider::center_).Field("size", &BoxCollider::size_);
}

// Covers the settings of a body, not its motion: velocity and angular velocity are absent. The
// member detection_ goes by the longer name "collisionDetectionMode".
void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
  t.Field("mass", &Rigidbody::mass_)
      .Field("drag", &Rigidbody::drag_)
      .Field("angularDrag", &Rigidbody::angularDrag_)
      .Field("useGravity", &Rigidbody::useGravity_)
      .Field("isKinematic", &Rigidbody::isKinematic_)
      .Field("collisionDetectionMode", &Rigidbody::detection_)
      .Field("constraints", &Rigidbody::constraints_);
}

void RegisterPhysicsTypes() {
  // A plain flag, set before the registrations run, so repeated calls return at once. It is not
  // synchronised, so the first call must not overlap with another.
  static bool done = false;
  if (done) return;
  done = true;
  // Names for the enum behind Rigidbody's "collisionDetectionMode" field. A new enumerator needs
  // an entry here to have a name in documents.
  EnumNames::Register<CollisionDetectionMode>(
      {{"Discrete", CollisionDetectionMode::Discrete},
       {"Continuous", CollisionDetectionMode::Continuous},
       {"ContinuousDynamic", CollisionDetectionMode::ContinuousDynamic},
       {"ContinuousSpeculative", CollisionDetectionMode::ContinuousSpeculative}});
  // Combinations other than these are written as integers.
  EnumNames::Register<RigidbodyConstraints>({{"None", RigidbodyConstraints::None},
                                             {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
                                             {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
                                             {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
                                             {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
                                             {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
                                             {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
                                             {"FreezePosition", RigidbodyConstraints::FreezePosition},
                                             {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
                                             {"FreezeAll", RigidbodyConstraints::FreezeAll}});
  TypeRegistry::Register<Rigidbody>("Rigidbody");
  TypeRegistry::Register<BoxCollider>("BoxCollider");
}

}  // namespace engine
