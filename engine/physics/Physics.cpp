/*
 * Static front of the physics module: calls are checked or repacked here and passed to the single
 * PhysicsWorld, which holds the state. Install() applies the project settings once and hooks the
 * step into the frame loop. Settings go through the same public setters that game code uses, so
 * both obey the same checks. The ray cast overloads all end in one PhysicsWorld query that fills a
 * span of hits.
 */
#include "engine/physics/Physics.h"

#include <cmath>
#include <limits>

#include "PhysicsTypes.h"
#include "PhysicsWorld.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
const Logger kLog("Physics");
}  // namespace

void Physics::Install() {
  PhysicsWorld& w = PhysicsWorld::Get();
  // The flag lives in the world, so a repeated Install() does not overwrite gravity or layer pairs
  // changed since the first.
  if (!w.settingsApplied) {
    w.settingsApplied = true;
    ApplySettings();
    RegisterPhysicsTypes();
  }
  // The step length is read inside the lambda, so a changed fixed delta time counts from the next
  // step on.
  FrameLoop::AddSystem(FramePhase::FixedStep, "physics", [] { PhysicsWorld::Get().Step(Time::FixedDeltaTime()); });
}

// A missing key leaves the current value alone. Layer pairs are only ever switched to ignored
// here, so applying settings again does not re-enable a pair that has left the list.
void Physics::ApplySettings() {
  const nlohmann::json& s = ProjectSettings::Section("physics");
  if (!s.is_object()) {
    kLog.Error("ProjectSettings section \"physics\" is not an object; ignored.");
    return;
  }
  if (auto g = s.find("gravity"); g != s.end()) {
    if (g->is_array() && g->size() == 3 && (*g)[0].is_number() && (*g)[1].is_number() && (*g)[2].is_number()) {
      Vector3 gravity;
      // Gravity is taken whole or not at all: one bad component leaves all three as they were.
      bool inRange = true;
      for (int i = 0; i < 3; ++i) {
        // Read wide: a number beyond a float would turn into an infinity on the way in.
        const double d = (*g)[static_cast<size_t>(i)].get<double>();
        // For example, 1e39 is a finite double but exceeds the largest float, about 3.4e38.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
          kLog.ErrorF("ProjectSettings physics.gravity[{}]: {} is not a finite float; kept the default.", i,
                      (*g)[static_cast<size_t>(i)].dump());
          inRange = false;
          break;
        }
        gravity[i] = static_cast<float>(d);
      }
      if (inRange) SetGravity(gravity);
    } else {
      kLog.Error("ProjectSettings physics.gravity must be an array of three numbers; kept the default.");
    }
  }
  if (auto pairs = s.find("ignoreLayerCollisions"); pairs != s.end()) {
    if (!pairs->is_array()) {
      kLog.Error("ProjectSettings physics.ignoreLayerCollisions must be an array of [a, b] pairs; ignored.");
      return;
    }
    for (const auto& p : *pairs) {
      // Layers must be written as integers; 3.0 is stored as a floating-point number and fails the
      // test. A bad entry is skipped and the rest still apply.
      if (p.is_array() && p.size() == 2 && p[0].is_number_integer() && p[1].is_number_integer())
        IgnoreLayerCollision(p[0].get<int>(), p[1].get<int>(), true);
      else
        kLog.Error("ProjectSettings physics.ignoreLayerCollisions: an entry is not a pair of layers; skipped.");
    }
  }
}

Vector3 Physics::Gravity() {
  return PhysicsWorld::Get().Gravity();
}

void Physics::SetGravity(const Vector3& gravity) {
  // Gravity feeds into body velocities, so a NaN or infinity would spread to positions.
  if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || !std::isfinite(gravity.z)) {
    kLog.Error("Gravity must be finite; ignored.");
    return;
  }
  PhysicsWorld::Get().SetGravity(gravity);
}

bool Physics::QueriesHitTriggers() {
  return PhysicsWorld::Get().QueriesHitTriggers();
}
void Physics::SetQueriesHitTriggers(bool hit) {
  PhysicsWorld::Get().SetQueriesHitTriggers(hit);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  PhysicsWorld::Get().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  // The world stores the opposite sense, which pairs do collide, hence the negation.
  return !PhysicsWorld::Get().LayersCollide(layerA, layerB);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
  // The query needs somewhere to write its hit, even when the caller wants only a yes or no.
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
  // A span of one element keeps just the nearest hit, and the count returned is then 0 or 1.
  return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, triggers, std::span(&hit, 1)) > 0;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, uint32_t layerMask,
                             QueryTriggerInteraction triggers) {
  return PhysicsWorld::Get().Raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers, results);
}

void Physics::SyncTransforms() {
  PhysicsWorld::Get().SyncTransforms();
}

void Physics::Simulate(float step) {
  // This is the same step the frame system runs, so a manual call comes on top of the regular
  // ones.
  PhysicsWorld::Get().Step(step);
}

PhysicsStats Physics::Stats() {
  return PhysicsWorld::Get().Stats();
}

}  // namespace engine
