/*
 * Runs rigid body physics on Bullet: registered colliders and bodies are mirrored into Bullet
 * objects, stepped, and their overlaps and contacts turned into enter and exit callbacks on
 * components. A collider without a body is a static object held by the broadphase alone; one on
 * the same game object as a registered body becomes part of its shape or, as a trigger, a
 * kinematic object following it. Step syncs transforms in, applies queued forces, simulates,
 * writes poses back, compares touching pairs with the previous step's and delivers events last.
 * Stored world stamps tell outside transform changes from physics' own writes.
 */
#include "PhysicsWorld.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"

namespace engine {
namespace {
const Logger kLog("Physics");
}  // namespace
namespace {

// Broadphase groups: static objects never pair with each other.
constexpr int kGroupBody = 1;
constexpr int kGroupStatic = 2;
// Solid contacts closer than this count as touching.
constexpr float kContactOffset = 0.01f;
// Floor for half extents, so a box with a zero size or scale on some axis still has thickness.
constexpr float kMinHalfExtent = 1e-4f;
// Longer requests, infinity included, are cut to this length before the tree is walked.
constexpr float kMaxRayLength = 1e6f;
// Given to bodies and standalone objects alike. Bullet by default multiplies the values of the two
// sides, so a contact works with 0.6 * 0.6 = 0.36.
constexpr float kFriction = 0.6f;
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;
// Bullet keeps its broadphase bounds in floats: an infinity, a NaN or a coordinate near a float's
// limit turns the tree's arithmetic into NaNs and corrupts it, so nothing beyond this reaches it.
constexpr float kMaxMagnitude = 1e7f;

// Running total of allocations made through Bullet's allocator; frees do not lower it. Relaxed
// ordering is enough because it is just a statistic and guards no other data.
std::atomic<uint64_t> libraryAllocations{0};
void* CountingAlloc(size_t size) {
  libraryAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size);
}
void CountingFree(void* p) {
  std::free(p);
}

btVector3 ToBt(const Vector3& v) {
  return btVector3(v.x, v.y, v.z);
}
btQuaternion ToBt(const Quaternion& q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
Vector3 FromBt(const btVector3& v) {
  return Vector3(v.x(), v.y(), v.z());
}
Quaternion FromBt(const btQuaternion& q) {
  return Quaternion(q.x(), q.y(), q.z(), q.w());
}
// Written as "within the limit" instead of "beyond it" so that a NaN, for which every comparison
// is false, is rejected along with infinities.
bool InReach(const Vector3& v) {
  return std::fabs(v.x) <= kMaxMagnitude && std::fabs(v.y) <= kMaxMagnitude && std::fabs(v.z) <= kMaxMagnitude;
}
// Does not ask for unit length, just a finite squared length above 1e-6. An all-zero quaternion,
// which describes no rotation, fails.
bool InReach(const Quaternion& q) {
  float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
  return std::isfinite(n) && n > 1e-6f;
}
// Products are checked as well as their factors, since acceptable inputs can multiply out of
// range: a size of 1e5 under a scale of 1e3 gives 1e8, above the 1e7 limit. The last test covers
// the box's world centre, which an offset can carry away from a valid position.
bool BoxInReach(const Vector3& size, const Vector3& center, const Vector3& pos, const Quaternion& rot,
                const Vector3& scale) {
  return InReach(pos) && InReach(rot) && InReach(scale) && InReach(Vector3::Scale(size, scale)) &&
         InReach(pos + rot * Vector3::Scale(center, scale));
}
// Callers store the transform's current stamp next to this call, so an object left at a bad pose
// logs one line and not one per step.
void LogSkipped(const Transform& t, const GameObject& g) {
  Vector3 p = t.Position(), s = t.LossyScale();
  kLog.ErrorF(
      "\"{}\" has a pose physics cannot hold (position ({}, {}, {}), scale ({}, {}, {}), limit {}); its physics "
      "update is skipped.",
      g.Name(), p.x, p.y, p.z, s.x, s.y, s.z, kMaxMagnitude);
}
Vector3 Abs(const Vector3& v) {
  return Vector3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z));
}

// Abs lets a mirroring scale still give positive extents. Size (2, 0, 1) under scale (-1, 1, 3)
// becomes (1, 0.0001, 1.5), the middle value coming from the floor.
Vector3 HalfExtents(const Collider::Impl& c, Vector3 localSize, const Vector3& scale) {
  Vector3 h = Abs(Vector3::Scale(localSize, scale)) * 0.5f;
  for (int i = 0; i < 3; ++i) h[i] = std::max(h[i], kMinHalfExtent);
  (void)c;
  return h;
}

// Builds Bullet's per-axis multiplier for velocity changes: 0 on a frozen axis, 1 on a free one.
// Freezing only Y gives (1, 0, 1).
btVector3 FactorsFor(RigidbodyConstraints set, RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
  return btVector3(HasFlag(set, x) ? 0.f : 1.f, HasFlag(set, y) ? 0.f : 1.f, HasFlag(set, z) ? 0.f : 1.f);
}

bool SameKey(int a1, int b1, int a2, int b2) {
  return a1 == a2 && b1 == b2;
}
// Orders pairs by first id, then second, so (1, 9) comes before (2, 3). The sorts of both pair
// lists and the merge in Diff must use this same order.
bool KeyLess(int a1, int b1, int a2, int b2) {
  return a1 != a2 ? a1 < a2 : b1 < b2;
}

// Calls `send` on every component of the object, tolerating components added meanwhile.
template <class F>
void ForEachComponent(GameObject* g, F&& send) {
  // The lifeline outlives the object, and the loop tests it before touching g again, because a
  // callback may destroy the very object being walked.
  auto life = g->GetLifeline();
  // Fixing the count up front leaves out components added by a callback; the second size test in
  // the loop covers a list that became shorter.
  size_t count = g->Components().size();
  for (size_t i = 0; i < count && life->alive && i < g->Components().size(); ++i) {
    Component* c = g->Components()[i].get();
    if (c && c->IsAlive()) {
      World::CallScope call(c);
      send(*c);
    }
  }
}

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
  // Never destroyed: components may outlive every other static at exit.
  static PhysicsWorld* world = [] {
    // Must precede the constructor: Bullet's members allocate while being built, and memory taken
    // from one allocator must not be released through another.
    btAlignedAllocSetCustom(CountingAlloc, CountingFree);
    return new PhysicsWorld();
  }();
  return *world;
}

PhysicsWorld::PhysicsWorld() {
  // One row per layer with one bit per other layer; all bits set means every layer collides with
  // every other.
  for (auto& row : layerCollides_) row = 0xFFFFFFFFu;
  // The filter callback dereferences this pointer for its layer lookup, so it is set before the
  // callback is installed.
  filter_.world = this;
  broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
  world_.setGravity(ToBt(gravity_));
  // Static objects are kept asleep and their boxes updated only when they move.
  world_.setForceUpdateAllAabbs(false);
  // The tree of boxes that never move is rebuilt when boxes are added (OptimizeIfNeeded); the
  // library's own share of rebuilding per pass would grow with the scenery.
  broadphase_.m_fupdates = 0;
  // Raycast starts with 64 entries and doubles when needed; with this capacity it can grow to 256
  // without allocating.
  rayStack_.reserve(256);
}

// ---------------------------------------------------------------------------------------------
// Filters

bool PhysicsWorld::LayerFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  // An installed filter callback replaces Bullet's own group and mask test, so that test is
  // repeated here. Both sides must accept: two static objects fail because group 2 is absent from
  // mask 1.
  if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
      !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
    return false;
  auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
  auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
  Rigidbody* ba = BodyOf(oa);
  if (ba && ba == BodyOf(ob)) return false;  // parts of one body
  // The user index of each Bullet object carries its layer, which is why a layer change has to
  // update it and have the pairs searched again.
  return world->LayersCollide(oa->getUserIndex(), ob->getUserIndex());
}

bool PhysicsWorld::Dispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
  // Triggers are tested exactly after the step; static-kinematic contacts have no use.
  if (!a->hasContactResponse() || !b->hasContactResponse()) return false;
  if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
  // The base class adds Bullet's own checks, such as skipping pairs in which both objects are
  // asleep.
  return btCollisionDispatcher::needsCollision(a, b);
}

// Reads bit b of row a, for example bit 5 of row 3 for layers 3 and 5. Layers outside 0..31 have
// no row and collide with everything.
bool PhysicsWorld::LayersCollide(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return true;
  return (layerCollides_[a] >> b) & 1u;
}

// User index 2 says what the user pointer points to, so it has to be checked before the cast. The
// result is null for a collider standing on its own.
Rigidbody* PhysicsWorld::BodyOf(const btCollisionObject* obj) {
  if (obj->getUserIndex2() == kKindBody) return static_cast<Rigidbody::Impl*>(obj->getUserPointer())->owner;
  if (obj->getUserIndex2() == kKindCollider) return static_cast<Collider::Impl*>(obj->getUserPointer())->body;
  return nullptr;
}

// Turns a Bullet contact back into a collider. The child index of a compound doubles as the index
// into solids, as RebuildBody fills both in the same order. A body with a single box uses that box
// directly, without a compound, so an index outside the list falls back to the first entry.
Collider::Impl* PhysicsWorld::ColliderOf(const btCollisionObject* obj, int childIndex) const {
  if (obj->getUserIndex2() == kKindCollider) return static_cast<Collider::Impl*>(obj->getUserPointer());
  if (obj->getUserIndex2() == kKindBody) {
    auto* b = static_cast<Rigidbody::Impl*>(obj->getUserPointer());
    if (b->solids.empty()) return nullptr;
    if (childIndex < 0 || childIndex >= static_cast<int>(b->solids.size())) childIndex = 0;
    return b->solids[static_cast<size_t>(childIndex)];
  }
  return nullptr;
}

bool PhysicsWorld::Holdable(const Collider::Impl& c) const {
  const Transform& t = *c.transform;
  return BoxInReach(c.owner->LocalSize(), c.owner->LocalCenter(), t.Position(), t.Rotation(), t.LossyScale());
}

// Tests every attached box, triggers included, against the body's own pose and scale. One box out
// of range is enough to keep the whole body out of the world.
bool PhysicsWorld::Holdable(const Rigidbody::Impl& b) const {
  const Transform& t = *b.transform;
  Vector3 pos = t.Position(), scale = t.LossyScale();
  Quaternion rot = t.Rotation();
  if (!InReach(pos) || !InReach(rot) || !InReach(scale)) return false;
  for (const Collider::Impl* c : b.attached)
    if (!BoxInReach(c->owner->LocalSize(), c->owner->LocalCenter(), pos, rot, scale)) return false;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Colliders

void PhysicsWorld::BuildShape(Collider::Impl& c, const Vector3& scale) {
  Vector3 h = HalfExtents(c, c.owner->LocalSize(), scale);
  // This frees the previous shape. A caller whose Bullet object still points at it must take that
  // object out first or hand it the new shape straight away.
  c.shape = std::make_unique<btBoxShape>(ToBt(h));
  float minHalf = std::min(h.x, std::min(h.y, h.z));
  // Keeps Bullet's collision margin inside thin boxes: a smallest half extent of 0.5 gets the full
  // 0.04, one of 0.01 gets 0.005.
  c.shape->setMargin(std::min(0.04f, minHalf * 0.5f));
  // Remembered so that later placements can tell whether the scale has changed and the shape needs
  // rebuilding.
  c.shapeScale = scale;
  c.boxHalf = h;
}

// The moved flag keeps a collider in the list once, however many times its transform changes
// between two syncs.
void Collider::Impl::TransformChanged(Transform&) {
  if (!moved) PhysicsWorld::Get().ColliderMoved(*this);
}

// The transform is going away and takes its watcher list along, so RemoveCollider must not try to
// unregister from it afterwards.
void Collider::Impl::TransformGone(Transform&) {
  watching = false;
}

void PhysicsWorld::ColliderMoved(Collider::Impl& c) {
  c.moved = true;
  moved_.push_back(&c);
}

void PhysicsWorld::AddCollider(Collider::Impl& c) {
  if (c.registered) return;
  c.transform = c.owner->GetTransform();
  c.gameObject = c.owner->GetGameObject();
  c.registered = true;
  if (!c.watching) {
    c.transform->AddWatcher(&c);
    c.watching = true;
  }
  c.layer = c.gameObject->Layer();
  colliders_.push_back(&c);
  BuildShape(c, c.transform->LossyScale());
  // A Rigidbody that is present but not yet registered does not count: the collider starts out
  // static, and AddBody adopts it later. This makes the order in which the two are registered
  // irrelevant.
  Rigidbody* rb = c.gameObject->GetComponent<Rigidbody>();
  if (rb && rb->impl_->registered) {
    c.body = rb;
    rb->impl_->attached.push_back(&c);
    // A trigger needs a Bullet object of its own next to the body; a solid box gets in through
    // RebuildBody, which reads the attached list.
    if (c.owner->IsTrigger()) AddStandalone(c);
    RebuildBody(*rb->impl_);
  } else {
    c.body = nullptr;
    AddStandalone(c);
  }
}

void PhysicsWorld::RemoveCollider(Collider::Impl& c) {
  if (!c.registered) return;
  Forget(c.owner->InstanceId());
  if (c.objectInWorld) RemoveStandalone(c);
  c.registered = false;
  std::erase(colliders_, &c);
  if (c.watching) {
    c.transform->RemoveWatcher(&c);
    c.watching = false;
  }
  // moved_ holds raw pointers, so the collider has to leave the list before its Impl can go away.
  if (c.moved) {
    std::erase(moved_, &c);
    c.moved = false;
  }
  if (Rigidbody* rb = c.body) {
    c.body = nullptr;
    // The collider leaves the attached list before the rebuild, so the new body shape no longer
    // refers to its box.
    std::erase(rb->impl_->attached, &c);
    RebuildBody(*rb->impl_);
  }
}

// Takes the collider out and puts it back instead of patching it, because a change of the trigger
// flag moves it between the body's shape and an object of its own.
void PhysicsWorld::ColliderChanged(Collider::Impl& c) {
  if (!c.registered) return;
  Rigidbody* rb = c.body;
  if (c.objectInWorld) RemoveStandalone(c);
  if (rb && rb->impl_->inWorld) {
    // The body may be using the shape about to be replaced.
    world_.removeRigidBody(rb->impl_->body.get());
    rb->impl_->inWorld = false;
  }
  BuildShape(c, c.transform->LossyScale());
  if (rb) {
    if (c.owner->IsTrigger()) AddStandalone(c);
    RebuildBody(*rb->impl_);
  } else {
    AddStandalone(c);
  }
}

// Gives a collider its own Bullet object: static when it has no body, kinematic when it is a
// trigger riding on one. The body pointer must be settled before the call, since it selects the
// path. A parked collider gets no object, just a stamp that tells SyncCollider when to try again.
void PhysicsWorld::AddStandalone(Collider::Impl& c) {
  // A box riding on a body joins the world with its body; one of its own waits for a pose Bullet can hold.
  c.parked = c.body ? c.body->impl_->parked : !Holdable(c);
  if (c.parked) {
    if (!c.body) LogSkipped(*c.transform, *c.gameObject);
    c.stamp = c.transform->WorldStamp();
    return;
  }
  btCollisionObject& o = c.object;
  o.setCollisionShape(c.shape.get());
  o.setUserPointer(&c);
  o.setUserIndex2(kKindCollider);
  o.setUserIndex(c.layer);
  o.setFriction(kFriction);
  // This flag is what hasContactResponse reports on; the dispatcher and both collecting passes use
  // it to tell triggers from solid objects.
  int flags = c.owner->IsTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
  if (c.body) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    o.setCollisionFlags(flags);
    // A rider moves with its body and must be tested every step, so it is kept from falling
    // asleep.
    o.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
    o.setCollisionFlags(flags);
    o.forceActivationState(ISLAND_SLEEPING);
  }
  // Marks the object as not yet placed, so PlaceStandalone does not take the first rotation it
  // sees for a turn.
  c.stamp = ~0ull;
  // A rider takes its pose from the Bullet body and not from the transform, so the two cannot
  // drift apart.
  if (c.body && c.body->impl_->body) {
    PlaceRiders(*c.body->impl_);
  } else {
    PlaceStandalone(c);
  }
  if (c.body) {
    world_.addCollisionObject(&o, kGroupBody, kGroupBody | kGroupStatic);
    c.broadphaseOnly = false;
  } else {
    // Static boxes get a broadphase proxy without being listed in the Bullet world, so its
    // per-step loops over objects do not grow with the scenery. They must therefore also be
    // removed through the broadphase, which broadphaseOnly records.
    btVector3 lo, hi;
    c.shape->getAabb(o.getWorldTransform(), lo, hi);
    o.setBroadphaseHandle(
        broadphase_.createProxy(lo, hi, c.shape->getShapeType(), &o, kGroupStatic, kGroupBody, &dispatcher_));
    c.broadphaseOnly = true;
  }
  c.objectInWorld = true;
  ++addedSinceOptimize_;
}

// Waits for at least 32 additions that also make up an eighth of all colliders. With 400
// colliders, 40 additions are too few (40 * 8 = 320) and 50 are enough. Objects added again after
// a layer or setting change count too.
void PhysicsWorld::OptimizeIfNeeded() {
  // Boxes added one by one (a level being built) leave a lopsided tree; rebuild it once they settle.
  if (addedSinceOptimize_ < 32 || addedSinceOptimize_ * 8 < static_cast<int>(colliders_.size())) return;
  broadphase_.optimize();
  addedSinceOptimize_ = 0;
}

void PhysicsWorld::RemoveStandalone(Collider::Impl& c) {
  if (c.broadphaseOnly) {
    if (btBroadphaseProxy* h = c.object.getBroadphaseHandle()) {
      // Does by hand what removeCollisionObject does for listed objects. Cleaning the pairs first
      // releases their cached contact data; the handle is then cleared because other code reads
      // null as "no proxy".
      broadphase_.getOverlappingPairCache()->cleanProxyFromPairs(h, &dispatcher_);
      broadphase_.destroyProxy(h, &dispatcher_);
      c.object.setBroadphaseHandle(nullptr);
    }
  } else {
    world_.removeCollisionObject(&c.object);
  }
  c.objectInWorld = false;
}

// Moves a collider without a body to its transform's pose, rebuilding the box if the scale
// changed. Also called by AddStandalone before the proxy exists, which is why the broadphase is
// touched only when objectInWorld is set.
void PhysicsWorld::PlaceStandalone(Collider::Impl& c) {
  Transform* t = c.transform;
  if (!Holdable(c)) {
    // Stays where it last was; logged once per change of the transform.
    LogSkipped(*t, *c.gameObject);
    c.stamp = t->WorldStamp();
    return;
  }
  Vector3 scale = t->LossyScale();
  if (!(scale == c.shapeScale)) {
    BuildShape(c, scale);
    // The object still points at the shape BuildShape just freed, so it gets the new one at once.
    // The pairs are cleaned next because their cached algorithms were set up for the old box.
    c.object.setCollisionShape(c.shape.get());
    if (c.objectInWorld && c.object.getBroadphaseHandle())
      broadphase_.getOverlappingPairCache()->cleanProxyFromPairs(c.object.getBroadphaseHandle(), &dispatcher_);
  }
  Quaternion rot = t->Rotation();
  // The offset is scaled and then rotated: an unrotated object at (1, 0, 0) with scale 2 and local
  // centre (0, 1, 0) has its box centred at (1, 2, 0).
  Vector3 center = t->Position() + rot * Vector3::Scale(c.owner->LocalCenter(), scale);
  c.object.setWorldTransform(btTransform(ToBt(rot), ToBt(center)));
  // A trigger whose rotation changes after its first placement is marked as spinning, which gives
  // it the rotation-proof bounds in UpdateStandaloneBox.
  if (c.objectInWorld && c.stamp != ~0ull && !(rot == c.boxRotation)) c.spins = c.owner->IsTrigger();
  // Ray casts read this centre and rotation and not the Bullet object, so they must be updated
  // together with it.
  c.boxCenter = center;
  c.boxRotation = rot;
  c.stamp = t->WorldStamp();
  if (c.objectInWorld) UpdateStandaloneBox(c);
}

void PhysicsWorld::UpdateStandaloneBox(Collider::Impl& c) {
  btBroadphaseProxy* h = c.object.getBroadphaseHandle();
  if (!c.spins || !c.broadphaseOnly || !h || !c.owner->IsTrigger()) {
    world_.updateSingleAabb(&c.object);
    return;
  }
  // A trigger that turns gets a box that holds it at any rotation: turning in place then moves
  // nothing in the broadphase (its pairs are still tested exactly at the pose it has).
  const float reach = c.boxHalf.Magnitude() + gContactBreakingThreshold;
  // The radius is the box's half diagonal plus Bullet's contact threshold. Half extents of (1, 1,
  // 1) with the default threshold of 0.02 reach about 1.75 on each side.
  const btVector3 center = ToBt(c.boxCenter), extent(reach, reach, reach);
  const btVector3 lo = center - extent, hi = center + extent;
  // Turning in place computes exactly the same bounds again, so exact equality is the right test
  // for having nothing to do.
  if (lo == h->m_aabbMin && hi == h->m_aabbMax) return;
  broadphase_.setAabb(h, lo, hi, &dispatcher_);
}

// Removing and adding makes the broadphase offer every pair to the layer filter again. Group and
// mask are read beforehand because they live in the proxy, which the removal destroys.
void PhysicsWorld::Readd(btCollisionObject* obj) {
  btBroadphaseProxy* h = obj->getBroadphaseHandle();
  if (!h) return;
  int group = h->m_collisionFilterGroup, mask = h->m_collisionFilterMask;
  if (auto* body = btRigidBody::upcast(obj)) {
    world_.removeRigidBody(body);
    world_.addRigidBody(body, group, mask);
  } else {
    world_.removeCollisionObject(obj);
    world_.addCollisionObject(obj, group, mask);
  }
}

// ---------------------------------------------------------------------------------------------
// Bodies

void PhysicsWorld::AddBody(Rigidbody::Impl& b) {
  if (b.registered) return;
  b.transform = b.owner->GetTransform();
  b.gameObject = b.owner->GetGameObject();
  b.registered = true;
  bodies_.push_back(&b);
  // The Bullet body is created once and reused when the component is registered again. Mass,
  // inertia and shape here are placeholders that RebuildBody replaces.
  if (!b.body) {
    btRigidBody::btRigidBodyConstructionInfo info(b.owner->Mass(), nullptr, &emptyShape_, btVector3(1, 1, 1));
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b);
    b.body->setUserIndex2(kKindBody);
  }
  // Restores the velocities RemoveBody saved, so a body that is taken out and put back keeps its
  // motion.
  b.body->setLinearVelocity(ToBt(b.velocity));
  b.body->setAngularVelocity(ToBt(b.angularVelocity));
  // Colliders already on the object now ride on the body.
  for (Collider::Impl* c : colliders_) {
    // Skips colliders of other objects and those that already ride on a body. The rest leave their
    // static proxy before the body pointer changes.
    if (c->gameObject != b.gameObject || c->body) continue;
    if (c->objectInWorld) RemoveStandalone(*c);
    c->body = b.owner;
    b.attached.push_back(c);
    if (c->owner->IsTrigger()) AddStandalone(*c);
  }
  RebuildBody(b);
}

void PhysicsWorld::RemoveBody(Rigidbody::Impl& b) {
  if (!b.registered) return;
  if (b.inWorld) {
    b.velocity = FromBt(b.body->getLinearVelocity());
    b.angularVelocity = FromBt(b.body->getAngularVelocity());
    world_.removeRigidBody(b.body.get());
    b.inWorld = false;
  }
  b.registered = false;
  std::erase(bodies_, &b);
  std::vector<Collider::Impl*> riders;
  // The list is emptied before the riders are handled: each becomes a static object again, and no
  // stale entry stays on the body. Clearing c->body has to come before AddStandalone, which would
  // otherwise make it a rider.
  riders.swap(b.attached);
  b.solids.clear();
  while (b.compound.getNumChildShapes() > 0) b.compound.removeChildShapeByIndex(b.compound.getNumChildShapes() - 1);
  for (Collider::Impl* c : riders) {
    if (c->objectInWorld) RemoveStandalone(*c);
    c->body = nullptr;
    if (c->registered) AddStandalone(*c);
  }
}

void PhysicsWorld::BodyChanged(Rigidbody::Impl& b) {
  if (b.registered) RebuildBody(b);
}

// Sets up the Bullet body from scratch out of the component's settings, its attached colliders and
// its transform. Shape, flags and mass are changed while the body is out of the world, and
// addRigidBody then takes in the new state. Queued forces and stored velocities survive, except
// that a kinematic body has its Bullet velocities zeroed.
void PhysicsWorld::RebuildBody(Rigidbody::Impl& b) {
  if (!b.registered) return;
  btRigidBody* body = b.body.get();
  Rigidbody* rb = b.owner;
  if (b.inWorld) {
    world_.removeRigidBody(body);
    b.inWorld = false;
  }
  Vector3 scale = b.transform->LossyScale();
  b.scale = scale;
  b.layer = b.gameObject->Layer();
  while (b.compound.getNumChildShapes() > 0) b.compound.removeChildShapeByIndex(b.compound.getNumChildShapes() - 1);
  b.solids.clear();
  b.stamp = b.transform->WorldStamp();
  b.parked = !Holdable(b);
  for (Collider::Impl* c : b.attached) {
    // Trigger riders leave with their body; the loop at the end of this method brings them back
    // once the pose is valid again.
    if (b.parked && c->objectInWorld) RemoveStandalone(*c);
    c->parked = b.parked;
  }
  if (b.parked) {
    // Out of the world until the transform changes to a pose Bullet can hold.
    body->setCollisionShape(&emptyShape_);
    LogSkipped(*b.transform, *b.gameObject);
    return;
  }
  float minHalf = 0;
  for (Collider::Impl* c : b.attached) {
    if (c->owner->IsTrigger()) continue;
    if (!(c->shapeScale == scale) || !c->shape) BuildShape(*c, scale);
    // The child sits at its scaled local centre with no rotation of its own, because the boxes
    // share the object's axes.
    btTransform local(btQuaternion::getIdentity(), ToBt(Vector3::Scale(c->owner->LocalCenter(), scale)));
    b.compound.addChildShape(local, c->shape.get());
    // Must stay in step with addChildShape: ColliderOf uses the compound's child index to look up
    // this list.
    b.solids.push_back(c);
    float h = std::min(c->boxHalf.x, std::min(c->boxHalf.y, c->boxHalf.z));
    minHalf = b.solids.size() == 1 ? h : std::min(minHalf, h);
  }
  btCollisionShape* shape = &b.compound;
  // The offset leads from the object's pivot to Bullet's origin, which Bullet also treats as the
  // centre of mass. With one box the origin is the box's centre; with none or several it is the
  // pivot itself.
  b.offset = Vector3::Zero();
  if (b.solids.empty()) {
    shape = &emptyShape_;
  } else if (b.solids.size() == 1) {
    shape = b.solids[0]->shape.get();
    b.offset = Vector3::Scale(b.solids[0]->owner->LocalCenter(), scale);
  }
  body->setCollisionShape(shape);

  // Both flags are cleared first, so a body switched from kinematic to dynamic does not keep its
  // old kind.
  int flags =
      body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (rb->IsKinematic()) {
    body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body->setMassProps(0, btVector3(0, 0, 0));
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body->setCollisionFlags(flags);
    // A body without solid boxes has no shape to derive inertia from; a unit inertia still lets
    // torque turn it.
    btVector3 inertia(1, 1, 1);
    if (!b.solids.empty()) shape->calculateLocalInertia(rb->Mass(), inertia);
    body->setMassProps(rb->Mass(), inertia);
    // The forced variant is needed here: plain setActivationState does not override the
    // DISABLE_DEACTIVATION left by a kinematic phase.
    body->forceActivationState(ACTIVE_TAG);
    body->setDeactivationTime(0);
  }
  body->updateInertiaTensor();
  if (rb->UseGravity()) {
    body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
  } else {
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // With the flag set, Bullet no longer assigns gravity to this body, so a value from earlier
    // has to be cleared by hand.
    body->setGravity(btVector3(0, 0, 0));
  }
  RigidbodyConstraints k = rb->Constraints();
  body->setLinearFactor(FactorsFor(k, RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
                                   RigidbodyConstraints::FreezePositionZ));
  body->setAngularFactor(FactorsFor(k, RigidbodyConstraints::FreezeRotationX, RigidbodyConstraints::FreezeRotationY,
                                    RigidbodyConstraints::FreezeRotationZ));
  // The three non-discrete modes are treated alike. Motion per step beyond the smallest half
  // extent is swept with a slightly smaller sphere: at a half extent of 0.25, a step longer than
  // 0.25 uses a radius of 0.225. A body without solid boxes has minHalf 0 and goes without.
  if (rb->GetCollisionDetectionMode() != CollisionDetectionMode::Discrete && minHalf > 0) {
    body->setCcdMotionThreshold(minHalf);
    body->setCcdSweptSphereRadius(minHalf * 0.9f);
  } else {
    body->setCcdMotionThreshold(0);
    body->setCcdSweptSphereRadius(0);
  }
  body->setFriction(kFriction);
  body->setRestitution(0);
  body->setSleepingThresholds(kSleepLinear, kSleepAngular);
  stepLength_ = -1;  // damping is recomputed at the next step
  body->setUserIndex(b.layer);

  // The body takes the transform's pose: after a step the two agree, so a switch keeps its place.
  btTransform pose = BodyPose(b, b.transform->Position(), b.transform->Rotation());
  body->setWorldTransform(pose);
  body->setInterpolationWorldTransform(pose);
  b.stamp = b.transform->WorldStamp();
  // A body without solid boxes gets mask 0 and pairs with nothing, yet it is still simulated and
  // moves under gravity and forces.
  world_.addRigidBody(body, kGroupBody, b.solids.empty() ? 0 : (kGroupBody | kGroupStatic));
  b.inWorld = true;
  PlaceRiders(b);
  for (Collider::Impl* c : b.attached)
    if (c->owner->IsTrigger() && !c->objectInWorld) AddStandalone(*c);
}

// Inverse of Pivot. With offset (0, 1, 0) and no rotation, a pivot at (5, 0, 0) puts Bullet's
// origin at (5, 1, 0), and Pivot subtracts the offset again.
btTransform PhysicsWorld::BodyPose(const Rigidbody::Impl& b, const Vector3& pivot, const Quaternion& rotation) {
  return btTransform(ToBt(rotation), ToBt(pivot + rotation * b.offset));
}

Vector3 PhysicsWorld::Pivot(const Rigidbody::Impl& b) {
  const btTransform& pose = b.body->getWorldTransform();
  return FromBt(pose.getOrigin()) - FromBt(pose.getRotation()) * b.offset;
}

// Recomputes the world boxes of all attached colliders from the Bullet pose. Solid ones need it
// for ray casts alone, as the body carries their shape; triggers also have a Bullet object to
// move. Has to run after each change of the body's pose, or rays and triggers see the old place.
void PhysicsWorld::PlaceRiders(Rigidbody::Impl& b) {
  const btTransform& pose = b.body->getWorldTransform();
  Quaternion rot = FromBt(pose.getRotation());
  Vector3 pos = Pivot(b);
  for (Collider::Impl* c : b.attached) {
    c->boxRotation = rot;
    c->boxCenter = pos + rot * Vector3::Scale(c->owner->LocalCenter(), b.scale);
    c->stamp = b.stamp;
    if (c->owner->IsTrigger()) {
      if (!(c->shapeScale == b.scale)) {
        BuildShape(*c, b.scale);
        c->object.setCollisionShape(c->shape.get());
      }
      c->object.setWorldTransform(btTransform(ToBt(rot), ToBt(c->boxCenter)));
      if (c->objectInWorld) world_.updateSingleAabb(&c->object);
    }
  }
}

// Takes a pose set from outside into Bullet without changing the body's velocity. Pure pose
// changes come here; a new scale goes through RebuildBody.
void PhysicsWorld::PushBodyPose(Rigidbody::Impl& b) {
  if (!Holdable(b)) {
    // Keeps its last pose; logged once per change of the transform.
    LogSkipped(*b.transform, *b.gameObject);
    b.stamp = b.transform->WorldStamp();
    return;
  }
  btTransform pose = BodyPose(b, b.transform->Position(), b.transform->Rotation());
  b.body->setWorldTransform(pose);
  // A kinematic body keeps its previous pose here so the step derives its velocity from the move.
  if (!b.owner->IsKinematic()) {
    b.body->setInterpolationWorldTransform(pose);
    b.body->activate(true);
  }
  b.stamp = b.transform->WorldStamp();
  world_.updateSingleAabb(b.body.get());
  PlaceRiders(b);
}

// Moves the transform and the Bullet body together and at once, unlike a move queued for the next
// step. Setting the interpolation pose too keeps the jump from being read as motion. A body
// outside the world just has its transform changed, which the next Sync picks up.
void PhysicsWorld::TeleportBody(Rigidbody::Impl& b, const Vector3& position, const Quaternion& rotation) {
  if (!InReach(position) || !InReach(rotation)) {
    kLog.ErrorF("\"{}\": Rigidbody position ({}, {}, {}) is beyond what physics can hold (limit {}); ignored.",
                b.gameObject->Name(), position.x, position.y, position.z, kMaxMagnitude);
    return;
  }
  b.transform->SetPositionAndRotation(position, rotation);
  if (b.inWorld) {
    btTransform pose = BodyPose(b, position, rotation);
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    b.body->activate(true);
    // Taken after the write, so the next Sync does not see this move as an outside change and push
    // it again.
    b.stamp = b.transform->WorldStamp();
    world_.updateSingleAabb(b.body.get());
    PlaceRiders(b);
  }
}

// Turns everything queued since the last step into a pose and velocity changes, then empties the
// queue. A body outside the world returns early and keeps its queue.
void PhysicsWorld::ApplyPending(Rigidbody::Impl& b, float dt) {
  btRigidBody* body = b.body.get();
  if (!b.inWorld) return;
  // A bad position or rotation cancels both halves of the move, so no half-applied pose results.
  if ((b.hasMovePosition && !InReach(b.movePosition)) || (b.hasMoveRotation && !InReach(b.moveRotation))) {
    kLog.ErrorF("\"{}\": MovePosition ({}, {}, {}) is beyond what physics can hold (limit {}); ignored.",
                b.gameObject->Name(), b.movePosition.x, b.movePosition.y, b.movePosition.z, kMaxMagnitude);
    b.hasMovePosition = b.hasMoveRotation = false;
  }
  if (b.hasMovePosition || b.hasMoveRotation) {
    // A missing half comes from Bullet's current pose, so moving only the position keeps the
    // rotation and the reverse.
    Vector3 pivot = b.hasMovePosition ? b.movePosition : Pivot(b);
    Quaternion rotation = b.hasMoveRotation ? b.moveRotation : FromBt(body->getWorldTransform().getRotation());
    btTransform pose = BodyPose(b, pivot, rotation);
    body->setWorldTransform(pose);
    if (!b.owner->IsKinematic()) {
      body->setInterpolationWorldTransform(pose);
      body->activate(true);
    }
    world_.updateSingleAabb(body);
    b.hasMovePosition = b.hasMoveRotation = false;
  }
  if (b.owner->IsKinematic()) {
    // Forces do not act on a kinematic body. They are dropped now, or they would fire all at once
    // when it becomes dynamic.
    b.addVelocity = b.addImpulse = b.addForce = b.addAcceleration = Vector3::Zero();
    b.addAngularVelocity = b.addAngularImpulse = b.addTorque = b.addAngularAcceleration = Vector3::Zero();
    return;
  }
  float m = b.owner->Mass();
  // Impulses and forces are divided by mass, and forces and accelerations last one step. For mass
  // 2, impulse 4, force 10 and dt 0.02 the change is 4 / 2 + 10 / 2 * 0.02 = 2.1.
  Vector3 dv = b.addVelocity + b.addImpulse / m + (b.addForce / m + b.addAcceleration) * dt;
  if (dv.SqrMagnitude() > 0) {
    // Writing a velocity directly bypasses Bullet's use of the axis factors, so they are applied
    // here to keep frozen axes still.
    body->setLinearVelocity(body->getLinearVelocity() + ToBt(dv) * body->getLinearFactor());
    body->activate(true);
  }
  Vector3 angularImpulse = b.addAngularImpulse + b.addTorque * dt;
  Vector3 dw = b.addAngularVelocity + b.addAngularAcceleration * dt;
  if (angularImpulse.SqrMagnitude() > 0 || dw.SqrMagnitude() > 0) {
    // The angular impulse goes through the inverse inertia in world space; the direct velocity
    // change skips it and acts the same whatever the body's mass.
    btVector3 w = ToBt(dw) + body->getInvInertiaTensorWorld() * ToBt(angularImpulse);
    body->setAngularVelocity(body->getAngularVelocity() + w * body->getAngularFactor());
    body->activate(true);
  }
  b.addVelocity = b.addImpulse = b.addForce = b.addAcceleration = Vector3::Zero();
  b.addAngularVelocity = b.addAngularImpulse = b.addTorque = b.addAngularAcceleration = Vector3::Zero();
}

// ---------------------------------------------------------------------------------------------
// The step

void PhysicsWorld::SyncCollider(Collider::Impl& c) {
  // A collider riding on a body is placed by that body's own sync.
  if (c.body) return;
  if (c.parked) {
    if (c.transform->WorldStamp() != c.stamp) {
      c.layer = c.gameObject->Layer();
      c.object.setUserIndex(c.layer);
      // Tries again after a change of the transform; if the new pose is also out of range,
      // AddStandalone parks the collider again with the new stamp.
      AddStandalone(c);
    }
    return;
  }
  if (c.gameObject->Layer() != c.layer) {
    c.layer = c.gameObject->Layer();
    c.object.setUserIndex(c.layer);
    RemoveStandalone(c);  // pairs are found again under the new layer
    AddStandalone(c);
  }
  if (c.transform->WorldStamp() != c.stamp) PlaceStandalone(c);
}

void PhysicsWorld::Sync() {
  // Only colliders whose transforms told of a move need a look, unless some layer changed.
  syncing_.swap(moved_);
  // Flags are cleared before any work, so a transform that moves from here on is queued afresh for
  // the next sync.
  for (Collider::Impl* c : syncing_) c->moved = false;
  // A changed layer does not put a collider in the moved list, so a change in the global counter
  // forces one pass over all colliders.
  if (GameObject::LayerChanges() != layerChanges_) {
    layerChanges_ = GameObject::LayerChanges();
    for (Collider::Impl* c : colliders_) SyncCollider(*c);
  } else {
    for (Collider::Impl* c : syncing_) SyncCollider(*c);
  }
  syncing_.clear();
  // Bodies have no moved list; each is checked by comparing its stored stamp, layer and scale.
  for (Rigidbody::Impl* b : bodies_) {
    if (b->parked) {
      if (b->transform->WorldStamp() != b->stamp || b->gameObject->Layer() != b->layer) RebuildBody(*b);
      continue;
    }
    if (b->gameObject->Layer() != b->layer || !(b->transform->LossyScale() == b->scale)) {
      RebuildBody(*b);  // takes the transform's pose too
      continue;
    }
    if (b->transform->WorldStamp() != b->stamp) PushBodyPose(*b);
  }
}

// Does nothing during a step, whose own Sync has already run and whose poses are still in flux.
void PhysicsWorld::SyncTransforms() {
  if (!stepping_) Sync();
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody::Impl* b : bodies_) {
    btRigidBody* body = b->body.get();
    // A sleeping body did not move, so its transform is left alone and receives no change notice.
    if (!b->inWorld || b->owner->IsKinematic() || !body->isActive()) continue;
    b->transform->SetPositionAndRotation(Pivot(*b), FromBt(body->getWorldTransform().getRotation()));
    // The write has just changed the stamp; recording it keeps the next Sync from treating the
    // result as an outside move and waking the body.
    b->stamp = b->transform->WorldStamp();
    PlaceRiders(*b);
    world_.updateSingleAabb(body);
  }
}

// Runs one step of exactly dt. The order matters: transforms go in before forces, poses come out
// before overlaps are judged, and callbacks run last, when the physics state is complete. A step
// requested from inside a callback is refused, because it would refill the lists being delivered.
void PhysicsWorld::Step(float dt) {
  if (stepping_ || inCallbacks_) {
    kLog.Error("A physics step was asked for inside a physics callback; ignored.");
    return;
  }
  // Written so that a NaN is refused together with zero and negative lengths.
  if (!(dt > 0)) return;
  stepping_ = true;
  Sync();
  if (dt != stepLength_) {
    // Damping as a per-step division by (1 + drag·dt), expressed in Bullet's (1 - d)^dt form.
    for (Rigidbody::Impl* b : bodies_) {
      auto damping = [dt](float drag) {
        // With drag 1 and dt 0.02 the speed should shrink by 1 / 1.02 per step; d = 1 - (1 /
        // 1.02)^50, about 0.63, makes Bullet's formula give just that. It depends on dt, so it is
        // recomputed when the step length changes or a rebuild resets stepLength_.
        return drag <= 0 ? 0.0f : 1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt);
      };
      b->body->setDamping(damping(b->owner->Drag()), damping(b->owner->AngularDrag()));
    }
    stepLength_ = dt;
  }
  for (Rigidbody::Impl* b : bodies_) {
    ApplyPending(*b, dt);
    // Taken after the queued forces but before the solver, which removes the approach speed.
    // Collision events report the velocity at impact from this value.
    b->stepStartVelocity = FromBt(b->body->getLinearVelocity());
  }
  // Zero substeps makes Bullet advance once by the whole dt, with no time accumulated and no
  // interpolated poses.
  world_.stepSimulation(dt, 0, dt);
  WriteBack();
  // Overlaps are judged at the poses the step produced.
  broadphase_.calculateOverlappingPairs(&dispatcher_);
  // New static boxes have reached the broadphase's fixed tree by now.
  OptimizeIfNeeded();
  CollectTriggers();
  CollectCollisions();
  events_.clear();
  Diff(triggerPairs_, triggerPairsNow_, true);
  Diff(collisionPairs_, collisionPairsNow_, false);
  // Cleared before delivery so that SyncTransforms works inside callbacks; inCallbacks_ takes over
  // the job of refusing a nested step.
  stepping_ = false;
  inCallbacks_ = true;
  Deliver();
  inCallbacks_ = false;
}

namespace {

// Exact overlap of two objects, recording which child of a compound took part.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  struct Hit {
    const btCollisionObject* obj0;
    int index0;
    const btCollisionObject* obj1;
    int index1;
  };
  Hit hits[8];
  int count = 0;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet also reports points that are merely near; a positive distance is a gap and no
    // overlap.
    if (cp.getDistance() > 0) return 0;
    Hit h{w0->getCollisionObject(), index0, w1->getCollisionObject(), index1};
    for (int i = 0; i < count; ++i)
      if (hits[i].obj0 == h.obj0 && hits[i].index0 == h.index0 && hits[i].obj1 == h.obj1 && hits[i].index1 == h.index1)
        return 0;
    // Two boxes can give several points, so each pair of parts is kept once, up to eight distinct
    // pairs per test.
    if (count < 8) hits[count++] = h;
    return 0;
  }
};

}  // namespace

// Takes the broadphase pairs, whose bounds merely touch, and tests each one involving a trigger
// exactly. The resulting list is sorted and free of repeats, which Diff relies on.
void PhysicsWorld::CollectTriggers() {
  triggerPairsNow_.clear();
  btBroadphasePairArray& pairs = broadphase_.getOverlappingPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    auto* a = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
    if (a->hasContactResponse() && b->hasContactResponse()) continue;
    if (!BodyOf(a) && !BodyOf(b)) continue;
    // The empty shape stands in for a body without solid boxes; there is nothing to overlap.
    if (a->getCollisionShape() == &emptyShape_ || b->getCollisionShape() == &emptyShape_) continue;
    OverlapCallback cb;
    world_.contactPairTest(a, b, cb);
    for (int k = 0; k < cb.count; ++k) {
      Collider::Impl* ca = ColliderOf(cb.hits[k].obj0, cb.hits[k].index0);
      Collider::Impl* cc = ColliderOf(cb.hits[k].obj1, cb.hits[k].index1);
      if (!ca || !cc || ca == cc) continue;
      // Smaller id first, so a pair has the same key in every step whichever side Bullet names
      // first.
      if (ca->owner->InstanceId() > cc->owner->InstanceId()) std::swap(ca, cc);
      PairRecord p{ca->owner->InstanceId(), cc->owner->InstanceId(), ca->owner, cc->owner};
      triggerPairsNow_.push_back(std::move(p));
    }
  }
  std::sort(triggerPairsNow_.begin(), triggerPairsNow_.end(),
            [](const PairRecord& x, const PairRecord& y) { return KeyLess(x.idA, x.idB, y.idA, y.idB); });
  triggerPairsNow_.erase(
      std::unique(triggerPairsNow_.begin(), triggerPairsNow_.end(),
                  [](const PairRecord& x, const PairRecord& y) { return SameKey(x.idA, x.idB, y.idA, y.idB); }),
      triggerPairsNow_.end());
}

// Gathers the solver's contact points, sorts them by collider pair and makes one record per pair
// that refers to its run of points. A body of several boxes can yield several pairs from one
// manifold.
void PhysicsWorld::CollectCollisions() {
  contacts_.clear();
  collisionPairsNow_.clear();
  int n = dispatcher_.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
    const btCollisionObject* a = m->getBody0();
    const btCollisionObject* b = m->getBody1();
    if (!a->hasContactResponse() || !b->hasContactResponse()) continue;
    if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) continue;
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      // Bullet keeps points slightly apart alive; those farther than 0.01 are not yet touching.
      if (pt.getDistance() > kContactOffset) continue;
      Collider::Impl* ca = ColliderOf(a, pt.m_index0);
      Collider::Impl* cb = ColliderOf(b, pt.m_index1);
      if (!ca || !cb || ca == cb) continue;
      // Bullet's normal points from b towards a.
      Vector3 normal = FromBt(pt.m_normalWorldOnB);
      // Same ordering by id as for triggers. The normal is flipped along with the swap so that it
      // keeps pointing towards the first collider.
      if (ca->owner->InstanceId() > cb->owner->InstanceId()) {
        std::swap(ca, cb);
        normal = -normal;
      }
      Vector3 point = (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
      contacts_.push_back(ContactRecord{ca->owner->InstanceId(), cb->owner->InstanceId(), ca, cb, point, normal,
                                        pt.getDistance(), static_cast<uint32_t>(contacts_.size())});
    }
  }
  // Stable by the order found, without the buffer std::stable_sort allocates every step.
  std::sort(contacts_.begin(), contacts_.end(), [](const ContactRecord& x, const ContactRecord& y) {
    // Falls back to the order found when neither key is smaller, which keeps a pair's points in
    // Bullet's sequence.
    if (KeyLess(x.idA, x.idB, y.idA, y.idB)) return true;
    return !KeyLess(y.idA, y.idB, x.idA, x.idB) && x.order < y.order;
  });
  // A kinematic body's velocity is derived by Bullet during the step, so it is read afterwards; a
  // dynamic body reports the speed it had before the solver changed it.
  auto velocityOf = [](Collider::Impl* c) {
    if (!c->body) return Vector3::Zero();
    Rigidbody::Impl& b = *c->body->impl_;
    return b.owner->IsKinematic() ? FromBt(b.body->getLinearVelocity()) : b.stepStartVelocity;
  };
  // Walks runs of equal keys: contacts (1,2), (1,2), (1,5) become a pair starting at 0 with 2
  // contacts and one starting at 2 with 1. The velocity is that of b relative to a.
  for (size_t i = 0; i < contacts_.size();) {
    size_t j = i;
    while (j < contacts_.size() && SameKey(contacts_[j].idA, contacts_[j].idB, contacts_[i].idA, contacts_[i].idB)) ++j;
    const ContactRecord& r = contacts_[i];
    PairRecord p{r.idA,
                 r.idB,
                 r.a->owner,
                 r.b->owner,
                 static_cast<uint32_t>(i),
                 static_cast<uint32_t>(j - i),
                 velocityOf(r.b) - velocityOf(r.a)};
    collisionPairsNow_.push_back(std::move(p));
    i = j;
  }
}

// Merges two sorted lists in linear time. With (1,2), (1,3) before and (1,3), (2,4) now, it queues
// an exit for (1,2) and an enter for (2,4); (1,3) gives nothing. The lists then swap, so the
// current pairs become the previous ones for the next step.
void PhysicsWorld::Diff(std::vector<PairRecord>& prev, std::vector<PairRecord>& now, bool trigger) {
  size_t i = 0, j = 0;
  // Exits first, then enters.
  for (; i < prev.size(); ++i) {
    while (j < now.size() && KeyLess(now[j].idA, now[j].idB, prev[i].idA, prev[i].idB)) ++j;
    if (j < now.size() && SameKey(now[j].idA, now[j].idB, prev[i].idA, prev[i].idB)) continue;
    PairRecord exit = prev[i];
    // The contact records have already been refilled for this step, so the old range no longer
    // points at this pair's contacts.
    exit.contactCount = 0;
    exit.relativeVelocity = Vector3::Zero();
    if (!trigger) {
      auto velocityOf = [](Collider* c) {
        Rigidbody* rb = c ? c->AttachedRigidbody() : nullptr;
        return rb ? rb->Velocity() : Vector3::Zero();
      };
      // Read at the time of parting. A collider that is gone or has no body counts as standing
      // still.
      exit.relativeVelocity = velocityOf(exit.b.Get()) - velocityOf(exit.a.Get());
    }
    events_.push_back(Event{trigger, false, std::move(exit)});
  }
  i = 0;
  for (j = 0; j < now.size(); ++j) {
    while (i < prev.size() && KeyLess(prev[i].idA, prev[i].idB, now[j].idA, now[j].idB)) ++i;
    if (i < prev.size() && SameKey(prev[i].idA, prev[i].idB, now[j].idA, now[j].idB)) continue;
    events_.push_back(Event{trigger, true, now[j]});
  }
  prev.swap(now);
}

// Drops the pairs of a collider being removed, so the next Diff finds no previous pair and sends
// no exit event for it.
void PhysicsWorld::Forget(int colliderId) {
  auto involves = [colliderId](const PairRecord& p) { return p.idA == colliderId || p.idB == colliderId; };
  std::erase_if(triggerPairs_, involves);
  std::erase_if(collisionPairs_, involves);
}

void PhysicsWorld::Deliver() {
  if (events_.empty()) return;
  // Objects a callback destroys at once stay readable until every callback of the step has run.
  World::CallScope calls(nullptr);
  delivering_.clear();
  // Works on a separate list that nothing else fills while callbacks run; swapping also lets both
  // vectors keep their memory for later steps.
  delivering_.swap(events_);
  eventsDelivered_ += delivering_.size();
  // Checked again for each side, since a callback may have destroyed, disabled or unregistered
  // either collider.
  auto valid = [](const Ref<Collider>& c) {
    return c && c->impl_->registered && c->GetGameObject()->ActiveInHierarchy();
  };
  for (Event& e : delivering_) {
    // Both objects are told: side 0 calls the components of a with b as the other, side 1 the
    // reverse.
    for (int side = 0; side < 2; ++side) {
      if (!valid(e.pair.a) || !valid(e.pair.b)) break;
      Collider* self = side == 0 ? e.pair.a.Get() : e.pair.b.Get();
      Collider* other = side == 0 ? e.pair.b.Get() : e.pair.a.Get();
      if (e.trigger) {
        ForEachComponent(self->GetGameObject(), [&](Component& c) {
          // A component called just before may have destroyed the other collider, so it is tested
          // before every call.
          if (!other->IsAlive()) return;
          if (e.enter)
            c.OnTriggerEnter(*other);
          else
            c.OnTriggerExit(*other);
        });
        continue;
      }
      Collision collision;
      collision.collider_ = other;
      collision.rigidbody_ = other->AttachedRigidbody();
      // Stored as b relative to a, which is the other relative to self on side 0; side 1 needs the
      // opposite sign.
      collision.relativeVelocity_ = side == 0 ? e.pair.relativeVelocity : -e.pair.relativeVelocity;
      if (e.enter) {
        collision.contacts_.reserve(e.pair.contactCount);
        for (uint32_t k = 0; k < e.pair.contactCount; ++k) {
          // contacts_ still holds this step's records, because a nested step, which would refill
          // them, is refused during delivery.
          const ContactRecord& r = contacts_[e.pair.firstContact + k];
          ContactPoint cp;
          cp.point = r.point;
          // The stored normal points towards a, so after the flip each side sees it pointing from
          // the other collider to itself.
          cp.normal = side == 0 ? r.normal : -r.normal;
          cp.separation = r.separation;
          cp.thisCollider = self;
          cp.otherCollider = other;
          collision.contacts_.push_back(std::move(cp));
        }
      }
      ForEachComponent(self->GetGameObject(), [&](Component& c) {
        if (e.enter)
          c.OnCollisionEnter(collision);
        else
          c.OnCollisionExit(collision);
      });
    }
  }
  delivering_.clear();
}

// ---------------------------------------------------------------------------------------------
// Settings

void PhysicsWorld::SetGravity(const Vector3& g) {
  gravity_ = g;
  // Bullet hands the new gravity only to awake bodies: wake them first.
  for (Rigidbody::Impl* b : bodies_)
    if (!b->owner->IsKinematic()) b->body->activate(true);
  // Reaches the bodies in the world now; a parked one gets the new value when addRigidBody puts it
  // back.
  world_.setGravity(ToBt(g));
}

// Keeps the matrix symmetric, so LayersCollide may be asked in either order: ignoring 3 and 5
// clears bit 5 of row 3 and bit 3 of row 5.
void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    kLog.ErrorF("IgnoreLayerCollision: layers {} and {} must lie in 0..31; ignored.", a, b);
    return;
  }
  if (ignore) {
    layerCollides_[a] &= ~(1u << b);
    layerCollides_[b] &= ~(1u << a);
  } else {
    layerCollides_[a] |= 1u << b;
    layerCollides_[b] |= 1u << a;
  }
  // Existing pairs of bodies are dropped and found again under the new matrix.
  for (Rigidbody::Impl* body : bodies_) {
    // Static colliders need no such treatment, as each of their pairs has a body or a rider on the
    // other side.
    if (body->inWorld) Readd(body->body.get());
    for (Collider::Impl* c : body->attached)
      if (c->objectInWorld) Readd(&c->object);
  }
}

// Pair counts are those of the last step less any removed collider's; allocations and delivered
// events are running totals. Bodies and colliders include parked ones.
PhysicsStats PhysicsWorld::Stats() const {
  PhysicsStats s;
  s.bodies = static_cast<int>(bodies_.size());
  s.colliders = static_cast<int>(colliders_.size());
  s.triggerPairs = static_cast<int>(triggerPairs_.size());
  s.collisionPairs = static_cast<int>(collisionPairs_.size());
  s.libraryAllocations = libraryAllocations.load(std::memory_order_relaxed);
  s.eventsDelivered = eventsDelivered_;
  return s;
}

// ---------------------------------------------------------------------------------------------
// Ray casts

namespace {

// Slab test of a ray against an oriented box. A box containing the origin is not hit.
// Ray traversal of the broadphase tree is our own (Bullet's builds a stack per call).
bool RayBox(const Vector3& origin, const Vector3& dir, const Vector3& center, const Quaternion& rot,
            const Vector3& half, float maxDistance, float& distance, Vector3& normal) {
  // Brings the ray into the box's frame, where the faces are axis-aligned. Since dir has unit
  // length and rotation keeps it, the slab parameters are distances. From (0, 0, -5) along +z, a
  // box of half extent 1 at the origin is entered at 4 and left at 6, with normal (0, 0, -1).
  Quaternion inv = Quaternion::Inverse(rot);
  Vector3 o = inv * (origin - center);
  Vector3 v = inv * dir;
  float tmin = -Mathf::Infinity, tmax = Mathf::Infinity;
  int axis = -1;
  float sign = 0;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to these two faces either runs between them, leaving the interval unchanged,
    // or misses the box; dividing would give infinities.
    if (std::fabs(v[i]) < 1e-12f) {
      if (o[i] < -half[i] || o[i] > half[i]) return false;
      continue;
    }
    float inv_v = 1.0f / v[i];
    float t1 = (-half[i] - o[i]) * inv_v;
    float t2 = (half[i] - o[i]) * inv_v;
    if (t1 > t2) std::swap(t1, t2);
    // The latest entry over all axes is where the ray enters the box, and its axis gives the face.
    // The normal faces against the ray's direction.
    if (t1 > tmin) {
      tmin = t1;
      axis = i;
      sign = v[i] > 0 ? -1.0f : 1.0f;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  // A negative entry means that the origin is inside the box or the box lies behind it.
  if (axis < 0 || tmin < 0 || tmin > maxDistance) return false;
  Vector3 n;
  n[axis] = sign;
  distance = tmin;
  normal = rot * n;
  return true;
}

// State of one cast. Keeps the nearest hits that fit into out and shortens maxDistance once it is
// full, which lets the tree walk in Raycast skip more nodes. Out must not be empty, as a full list
// is assumed to have a slot to compare with.
struct RayPolicy {
  Vector3 origin, dir;
  float maxDistance;
  uint32_t layerMask;
  bool hitTriggers;
  std::span<RaycastHit> out;
  int count = 0;

  void Test(Collider::Impl* c) {
    if (!c->registered) return;
    if (c->owner->IsTrigger() && !hitTriggers) return;
    int layer = c->gameObject->Layer();
    if (layer < 0 || layer > 31 || !((layerMask >> layer) & 1u)) return;
    float distance;
    Vector3 normal;
    if (!RayBox(origin, dir, c->boxCenter, c->boxRotation, c->boxHalf, maxDistance, distance, normal)) return;
    size_t slot;
    if (count < static_cast<int>(out.size())) {
      slot = static_cast<size_t>(count++);
    } else {
      // With no free slot the farthest kept hit is the one to give up, and only for a nearer one;
      // on a tie the earlier hit stays.
      slot = 0;
      for (size_t i = 1; i < out.size(); ++i)
        if (out[i].distance > out[slot].distance) slot = i;
      if (out[slot].distance <= distance) return;
    }

    RaycastHit& h = out[slot];
    h.point = origin + dir * distance;
    h.normal = normal;
    h.distance = distance;
    h.collider = c->owner;
    h.transform = c->transform;
    h.rigidbody = c->body;
    if (count == static_cast<int>(out.size())) {
      // Full: nothing beyond the farthest kept hit can get in any more.
      float farthest = 0;
      for (const RaycastHit& k : out) farthest = std::max(farthest, k.distance);
      // With room for one hit, finding it at 10 limits the rest of the walk to 10.
      maxDistance = farthest;
    }
  }

  void Process(const btDbvtNode* leaf) {
    auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
    auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (obj->getUserIndex2() == kKindCollider) {
      Test(static_cast<Collider::Impl*>(obj->getUserPointer()));
    } else if (obj->getUserIndex2() == kKindBody) {
      // A body is one leaf in the tree, so its solid boxes are tested one by one; triggers riding
      // on it have leaves of their own.
      for (Collider::Impl* c : static_cast<Rigidbody::Impl*>(obj->getUserPointer())->solids) Test(c);
    }
  }
};

}  // namespace

// Writes up to out.size() hits, nearest first, and returns their number. Boxes are tested at the
// poses of the last sync or step, as nothing is synced here. The traversal stack is a member
// shared between casts, so two casts must not run at the same time.
int PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                          QueryTriggerInteraction triggers, std::span<RaycastHit> out) {
  if (out.empty()) return 0;
  float length = direction.Magnitude();
  // The negated comparison also catches a NaN length. A zero direction, a NaN distance or a
  // negative one finds nothing.
  if (!(length > 1e-12f) || !std::isfinite(length) || std::isnan(maxDistance) || maxDistance < 0) return 0;
  if (maxDistance > kMaxRayLength) maxDistance = kMaxRayLength;
  RayPolicy policy;
  policy.origin = origin;
  policy.dir = direction / length;
  policy.maxDistance = maxDistance;
  policy.layerMask = layerMask;
  policy.hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                       (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers_);
  policy.out = out;

  btVector3 from = ToBt(origin);
  btVector3 dir = ToBt(policy.dir);
  // A zero component would divide by zero; a huge finite value keeps the slab arithmetic of
  // btRayAabb2 free of infinities.
  btVector3 inv(dir[0] == 0 ? BT_LARGE_FLOAT : 1 / dir[0], dir[1] == 0 ? BT_LARGE_FLOAT : 1 / dir[1],
                dir[2] == 0 ? BT_LARGE_FLOAT : 1 / dir[2]);
  unsigned int signs[3] = {inv[0] < 0, inv[1] < 0, inv[2] < 0};
  // Bullet's broadphase holds two trees, one for recently moved boxes and one for settled ones; a
  // collider may be in either.
  for (btDbvt& set : broadphase_.m_sets) {
    if (!set.m_root) continue;
    int depth = 0;
    if (rayStack_.size() < 64) rayStack_.resize(64);
    rayStack_[depth++] = set.m_root;
    while (depth > 0) {
      const btDbvtNode* node = rayStack_[--depth];
      btVector3 bounds[2] = {node->volume.Mins(), node->volume.Maxs()};
      btScalar tmin = 1, lambdaMin = 0;
      // maxDistance is read anew for every node because a hit found earlier may have shortened it.
      if (!btRayAabb2(from, inv, signs, bounds, tmin, lambdaMin, policy.maxDistance)) continue;
      if (node->isleaf()) {
        policy.Process(node);
        continue;
      }
      // Makes room for both children before pushing them, so a lopsided tree of any depth fits.
      if (depth + 2 > rayStack_.size()) rayStack_.resize(rayStack_.size() * 2);
      rayStack_[depth++] = node->childs[0];
      rayStack_[depth++] = node->childs[1];
    }
  }
  // Nearest first.
  for (int i = 1; i < policy.count; ++i)
    for (int k = i; k > 0 && out[static_cast<size_t>(k)].distance < out[static_cast<size_t>(k - 1)].distance; --k)
      std::swap(out[static_cast<size_t>(k)], out[static_cast<size_t>(k - 1)]);
  return policy.count;
}

}  // namespace engine
