/*
 * Sets up and clears the shared physics world around each test and builds boxes and bodies in it.
 */
#include "PhysicsTestUtil.h"

namespace physics_test {

void PhysicsTest::SetUp() {
  // The reset comes before CreateScene so that the new scene is not wiped with the old world.
  FrameLoop::ResetWorld();
  Physics::Install();
  Physics::SetGravity(Vector3(0, -9.81f, 0));
  Physics::SetQueriesHitTriggers(true);
  Tags::Define("Wall");
  Tags::Define("LoveWall");
  SceneManager::CreateScene("Test");
}

void PhysicsTest::TearDown() {
  FrameLoop::ResetWorld();
  // Gravity is global state, so a test that changed it must not pass the change on to the next.
  Physics::SetGravity(Vector3(0, -9.81f, 0));
}

GameObject* PhysicsTest::Box(const std::string& name, Vector3 position, Vector3 size, bool trigger) {
  GameObject* g = GameObject::Create(name);
  g->GetTransform()->SetPosition(position);
  auto* box = g->AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetIsTrigger(trigger);
  return g;
}

Rigidbody* PhysicsTest::Body(const std::string& name, Vector3 position, Vector3 size, bool gravity) {
  GameObject* g = Box(name, position, size);
  auto* rb = g->AddComponent<Rigidbody>();
  rb->SetUseGravity(gravity);
  return rb;
}

void PhysicsTest::Frames(int count, double seconds) {
  for (int i = 0; i < count; ++i) FrameLoop::RunFrame(seconds);
}

}  // namespace physics_test
