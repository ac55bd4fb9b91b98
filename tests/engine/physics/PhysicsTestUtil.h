#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TagsAndLayers.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace physics_test {

using namespace engine;

// Index of the fixed step being run (1 for the first step after a reset).
inline int StepIndex() {
  return static_cast<int>(std::lround(Time::FixedTime() / Time::FixedDeltaTime()));
}

// Records the physics callbacks its object receives.
class Recorder : public Behaviour {
 public:
  struct Entry {
    std::string what;   // "trigger-enter", "trigger-exit", "collision-enter", "collision-exit"
    std::string other;  // name of the other object
    int step;
  };
  std::vector<Entry> entries;
  std::vector<Collision> collisions;
  std::function<void(Collider&)> onTriggerEnter;
  std::function<void(const Collision&)> onCollisionEnter;

  void OnTriggerEnter(Collider& other) override {
    Add("trigger-enter", other);
    if (onTriggerEnter) onTriggerEnter(other);
  }
  void OnTriggerExit(Collider& other) override { Add("trigger-exit", other); }
  void OnCollisionEnter(const Collision& c) override {
    Add("collision-enter", *c.GetCollider());
    collisions.push_back(c);
    if (onCollisionEnter) onCollisionEnter(c);
  }
  void OnCollisionExit(const Collision& c) override {
    Add("collision-exit", *c.GetCollider());
    collisions.push_back(c);
  }
  int Count(const std::string& what) const {
    int n = 0;
    for (auto& e : entries) n += e.what == what;
    return n;
  }
  int Count(const std::string& what, const std::string& other) const {
    int n = 0;
    for (auto& e : entries) n += e.what == what && e.other == other;
    return n;
  }
  const Entry* Find(const std::string& what, const std::string& other) const {
    for (auto& e : entries)
      if (e.what == what && e.other == other) return &e;
    return nullptr;
  }

 private:
  void Add(const char* what, Collider& other) { entries.push_back({what, other.GetGameObject()->Name(), StepIndex()}); }
};

// Moves its object by a constant world velocity every frame, as the line player does.
class Mover : public Behaviour {
 public:
  Vector3 velocity;
  void Update() override { GetTransform()->Translate(velocity * Time::DeltaTime(), Space::World); }
};

// Records the position of its object at every fixed step, before the physics step.
class StepTrace : public Behaviour {
 public:
  std::vector<std::pair<int, Vector3>> positions;
  void FixedUpdate() override { positions.emplace_back(StepIndex(), GetTransform()->Position()); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  static GameObject* Box(const std::string& name, Vector3 position, Vector3 size, bool trigger = false);
  static Rigidbody* Body(const std::string& name, Vector3 position, Vector3 size, bool gravity = true);
  static void Frames(int count, double seconds = 1.0 / 60);
};

}  // namespace physics_test
