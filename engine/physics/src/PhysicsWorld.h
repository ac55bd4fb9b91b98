#pragma once
// The simulation behind the physics components: one Bullet world, the registered colliders and
// bodies, the fixed step with its event collection, and the queries.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "BulletHeaders.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

class GameObject;
class Transform;

// What a Bullet collision object stands for (its user index 2).
enum ObjectKind : int { kKindCollider = 1, kKindBody = 2 };

struct Collider::Impl final : Transform::Watcher {
  explicit Impl(Collider* c) : owner(c) {}
  void TransformChanged(Transform& t) override;
  void TransformGone(Transform& t) override;
  Collider* owner;
  Transform* transform = nullptr;
  GameObject* gameObject = nullptr;
  bool registered = false;
  // Registered with the transform, which tells of moves; in the world's list of moved colliders.
  bool watching = false;
  bool moved = false;
  // Its rotation has changed since it joined: its broadphase box is one any rotation fits, so
  // spinning in place leaves the box as it is.
  bool spins = false;
  // Body on the same object: solid colliders are part of its shape, triggers ride along with it.
  Rigidbody* body = nullptr;
  // A static collider or a trigger has its own Bullet object.
  btCollisionObject object;
  bool objectInWorld = false;
  // Static objects live in the broadphase only: Bullet walks its object list several times a step.
  bool broadphaseOnly = false;
  // Out of the world until its transform is one Bullet can hold (it had none yet).
  bool parked = false;
  std::unique_ptr<btBoxShape> shape;
  Vector3 shapeScale{1, 1, 1};
  uint64_t stamp = ~0ull;
  int layer = 0;
  // Oriented world box used by ray casts and bounds.
  Vector3 boxCenter;
  Quaternion boxRotation = Quaternion::Identity();
  Vector3 boxHalf;
};

struct Rigidbody::Impl {
  explicit Impl(Rigidbody* r) : owner(r) {}
  Rigidbody* owner;
  Transform* transform = nullptr;
  GameObject* gameObject = nullptr;
  bool registered = false;
  btCompoundShape compound{false};
  std::unique_ptr<btRigidBody> body;
  bool inWorld = false;
  std::vector<Collider::Impl*> attached;  // every collider riding on this body, in attach order
  std::vector<Collider::Impl*> solids;    // child i of the compound is solids[i]
  uint64_t stamp = ~0ull;
  Vector3 scale{1, 1, 1};
  // A body of one box uses that box as its shape (continuous sweeps need a convex shape), centred
  // on the box: the body's origin sits this far from the object's pivot, in the object's axes.
  Vector3 offset;
  int layer = 0;
  // Accumulated until the next step.
  Vector3 addVelocity, addImpulse, addForce, addAcceleration;
  Vector3 addAngularVelocity, addAngularImpulse, addTorque, addAngularAcceleration;
  bool hasMovePosition = false, hasMoveRotation = false;
  Vector3 movePosition;
  Quaternion moveRotation = Quaternion::Identity();
  Vector3 stepStartVelocity;
  // Kept while the body is out of the world.
  Vector3 velocity, angularVelocity;
  // Out of the world until its transform is one Bullet can hold.
  bool parked = false;
};

class PhysicsWorld {
 public:
  static PhysicsWorld& Get();

  void AddCollider(Collider::Impl& c);
  void RemoveCollider(Collider::Impl& c);
  void ColliderChanged(Collider::Impl& c);
  void AddBody(Rigidbody::Impl& b);
  void RemoveBody(Rigidbody::Impl& b);
  void BodyChanged(Rigidbody::Impl& b);
  void TeleportBody(Rigidbody::Impl& b, const Vector3& position, const Quaternion& rotation);

  void Step(float dt);
  void SyncTransforms();
  void ColliderMoved(Collider::Impl& c);

  int Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
              QueryTriggerInteraction triggers, std::span<RaycastHit> out);

  Vector3 Gravity() const { return gravity_; }
  void SetGravity(const Vector3& g);
  bool QueriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool LayersCollide(int a, int b) const;
  PhysicsStats Stats() const;

  bool settingsApplied = false;

 private:
  PhysicsWorld();
  struct LayerFilter : btOverlapFilterCallback {
    const PhysicsWorld* world = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
  };
  struct Dispatcher : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
  };
  struct PairRecord {
    int idA, idB;
    Ref<Collider> a, b;
    uint32_t firstContact = 0, contactCount = 0;
    Vector3 relativeVelocity;  // velocity of b minus that of a
  };
  struct ContactRecord {
    int idA, idB;
    Collider::Impl *a, *b;
    Vector3 point, normal;  // normal points towards a
    float separation;
    uint32_t order;  // as found, to keep that order among a pair's points
  };
  struct Event {
    bool trigger, enter;
    PairRecord pair;
  };

  void AddStandalone(Collider::Impl& c);
  void RemoveStandalone(Collider::Impl& c);
  void PlaceStandalone(Collider::Impl& c);
  void BuildShape(Collider::Impl& c, const Vector3& scale);
  void RebuildBody(Rigidbody::Impl& b);
  void PushBodyPose(Rigidbody::Impl& b);
  static btTransform BodyPose(const Rigidbody::Impl& b, const Vector3& pivot, const Quaternion& rotation);

 public:
  // The object's pivot and rotation for the body's current pose.
  static Vector3 Pivot(const Rigidbody::Impl& b);

 private:
  void PlaceRiders(Rigidbody::Impl& b);
  bool Holdable(const Collider::Impl& c) const;
  bool Holdable(const Rigidbody::Impl& b) const;
  void Readd(btCollisionObject* obj);
  void ApplyPending(Rigidbody::Impl& b, float dt);
  void Sync();
  void SyncCollider(Collider::Impl& c);
  void UpdateStandaloneBox(Collider::Impl& c);
  void WriteBack();
  void CollectTriggers();
  void CollectCollisions();
  void Diff(std::vector<PairRecord>& prev, std::vector<PairRecord>& now, bool trigger);
  void Deliver();
  void Forget(int colliderId);
  Collider::Impl* ColliderOf(const btCollisionObject* obj, int childIndex) const;
  static Rigidbody* BodyOf(const btCollisionObject* obj);

  btDefaultCollisionConfiguration config_;
  Dispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
  btEmptyShape emptyShape_;
  LayerFilter filter_;
  btAlignedObjectArray<const btDbvtNode*> rayStack_;

  std::vector<Collider::Impl*> colliders_;
  // Standalone colliders whose transforms changed since the last sync, and the list being synced.
  std::vector<Collider::Impl*> moved_, syncing_;
  uint64_t layerChanges_ = 0;
  std::vector<Rigidbody::Impl*> bodies_;
  std::vector<PairRecord> triggerPairs_, triggerPairsNow_;
  std::vector<PairRecord> collisionPairs_, collisionPairsNow_;
  std::vector<ContactRecord> contacts_;
  std::vector<Event> events_;
  std::vector<Event> delivering_;
  uint64_t eventsDelivered_ = 0;
  bool stepping_ = false;
  bool inCallbacks_ = false;  // trigger and contact callbacks of a step are running
  int addedSinceOptimize_ = 0;
  void OptimizeIfNeeded();

  Vector3 gravity_{0, -9.81f, 0};
  bool queriesHitTriggers_ = true;
  uint32_t layerCollides_[32];
  float stepLength_ = 0.02f;
};

}  // namespace engine
