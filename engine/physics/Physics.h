#pragma once
// The physics scene: global settings, the fixed step and queries.
//
// Each fixed step (after every FixedUpdate): transforms moved since the last step are pushed into
// the simulation, one step of Time::FixedDeltaTime() runs, body poses are written back to their
// transforms, then trigger and collision callbacks are delivered:
//   - OnTriggerEnter/OnTriggerExit(Collider& other) go to every component of both objects when a
//     trigger volume and another collider start or stop overlapping, and at least one of the two
//     belongs to a Rigidbody (kinematic ones count). Overlap is the exact shapes at the new poses.
//   - OnCollisionEnter/OnCollisionExit(const Collision&) go to every component of both objects when
//     two solid colliders start or stop touching and at least one has a dynamic body.
//   - "Every component" includes disabled behaviours (a handler may enable itself); an inactive
//     object gets nothing. Colliders on child objects of a body are static colliders of their own.
//   - Exits are delivered before enters. An event is dropped when either collider has been destroyed,
//     disabled or deactivated by then (including by an earlier callback of the same delivery).
//   - Disabling a collider, deactivating or destroying its object sends no exit: its pairs are
//     forgotten, and when it is enabled again while still overlapping a new enter follows.
// Between steps, colliders added, removed or reshaped are seen by queries at once; mere transform
// moves are seen from the next step on (or after SyncTransforms()).
#include <cstdint>
#include <span>

#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct PhysicsStats {
  int bodies = 0;
  int colliders = 0;
  int triggerPairs = 0;
  int collisionPairs = 0;
  // Allocations made by the simulation library since start (for allocation checks).
  uint64_t libraryAllocations = 0;
  // Trigger and contact enters and exits delivered since start.
  uint64_t eventsDelivered = 0;
};

class Physics {
 public:
  // Every layer except "Ignore Raycast" (layer 2).
  static constexpr uint32_t DefaultRaycastLayers = ~(1u << 2);
  static constexpr uint32_t AllLayers = 0xFFFFFFFFu;

  // Joins the frame (fixed-step system "physics") and reads the "physics" project settings the
  // first time; later calls change nothing.
  static void Install();
  // Reads ProjectSettings section "physics": {"gravity": [x, y, z], "ignoreLayerCollisions": [[a, b], ...]}.
  static void ApplySettings();

  static Vector3 Gravity();
  // Applies to every body, sleeping ones are woken.
  static void SetGravity(const Vector3& gravity);
  // What UseGlobal means for queries (default: triggers are hit).
  static bool QueriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);

  // Layer collision matrix (also applies to triggers and continuous sweeps, not to queries).
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  // Nearest hit along the ray up to maxDistance. A collider that contains the origin is not hit.
  // An infinite distance is taken as 1e6 units.
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                      uint32_t layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = Mathf::Infinity, uint32_t layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                      uint32_t layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Fills `results` with the nearest hits (nearest first) and returns their number; allocates nothing.
  static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance = Mathf::Infinity,
                             uint32_t layerMask = DefaultRaycastLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Pushes every moved transform into the physics scene now.
  static void SyncTransforms();
  // One fixed step of `step` seconds with its callbacks (the frame system calls this).
  static void Simulate(float step);

  static PhysicsStats Stats();
};

}  // namespace engine
