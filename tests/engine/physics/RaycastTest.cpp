/*
 * Replaces the binary's global new and delete with malloc-backed versions that count allocations
 * while a flag is set, then tests physics ray queries against small box scenes. Each ray test
 * starts from a floor whose top face is at y = 0, casts short downward rays at it and checks which
 * collider answers, at what distance and with which normal. The allocation test raises the flag
 * just around its ray loop, so scene building and the test framework's own allocations stay out of
 * the count.
 */
#include <atomic>
#include <cstdlib>
#include <new>

#include "PhysicsTestUtil.h"

// Counting allocator for the whole test binary: the ground-ray path must allocate nothing.
namespace {
// Gates the counter below. The replaced operators serve the whole process, so both are atomics;
// relaxed order is enough because no other data is published through them.
std::atomic<bool> countAllocations{false};
std::atomic<long> allocations{0};
void* Allocate(std::size_t size) {
  if (countAllocations.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like exhausted memory here, so an empty request
  // asks for one byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* AllocateAligned(std::size_t size, std::align_val_t align) {
  if (countAllocations.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  std::size_t a = static_cast<std::size_t>(align);
  // The size is rounded up to a multiple of the alignment, as aligned_alloc traditionally
  // requires: 20 bytes at alignment 16 become (20 + 15) / 16 * 16 = 32.
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
  return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return AllocateAligned(size, align);
}
// The nothrow forms go through the same counting helpers and turn bad_alloc into null, so no form
// of new escapes the count.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept {
  return operator new(size, t);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  try {
    return AllocateAligned(size, align);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t& t) noexcept {
  return operator new(size, align, t);
}
// Every delete form ends in free, which accepts memory from both malloc and aligned_alloc. The
// whole set must be replaced together with new, or a block could go to an allocator that did not
// make it.
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}

namespace physics_test {
namespace {

// One bit per layer, with bit 8 cleared: 0xFFFFFEFF.
constexpr uint32_t kAllButLayer8 = ~(1u << 8);

class RaycastTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    floor_ = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});  // top face at y = 0
  }
  GameObject* floor_ = nullptr;
};

TEST_F(RaycastTest, ShortGroundRayFromJustAboveTheFloorHitsIt) {
  RaycastHit hit;
  // The ray starts at y = 0.1 and is 0.18 long, so it ends at y = -0.08, just inside the floor.
  ASSERT_TRUE(
      Physics::Raycast({1, 0.1f, 2}, Vector3::Down(), hit, 0.18f, kAllButLayer8, QueryTriggerInteraction::Ignore));
  EXPECT_NEAR(hit.distance, 0.1f, 1e-5f);
  EXPECT_EQ(hit.point, Vector3(1, 0, 2));
  EXPECT_EQ(hit.normal, Vector3::Up());
  EXPECT_EQ(hit.collider.Get(), floor_->GetComponent<BoxCollider>());
  EXPECT_EQ(hit.transform.Get(), floor_->GetTransform());
  EXPECT_EQ(hit.rigidbody.Get(), nullptr);
  // Too short, past the edge, pointing away: no hit.
  EXPECT_FALSE(Physics::Raycast({1, 0.1f, 2}, Vector3::Down(), 0.09f));
  // The floor is 10 wide and centred on 0, so it ends at x = 5 and 5.2 is past it.
  EXPECT_FALSE(Physics::Raycast({5.2f, 0.1f, 2}, Vector3::Down(), 0.18f));
  EXPECT_FALSE(Physics::Raycast({1, 0.1f, 2}, Vector3::Up(), 0.18f));
}

TEST_F(RaycastTest, TriggersAreHitOnlyWhenAsked) {
  Box("Zone", {0, 0.04f, 0}, {2, 0.04f, 2}, true);  // 0.02 .. 0.06 above the floor
  RaycastHit hit;
  ASSERT_TRUE(
      Physics::Raycast({0, 0.1f, 0}, Vector3::Down(), hit, 0.18f, kAllButLayer8, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->GetGameObject(), floor_);
  ASSERT_TRUE(
      Physics::Raycast({0, 0.1f, 0}, Vector3::Down(), hit, 0.18f, kAllButLayer8, QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.collider->GetGameObject()->Name(), "Zone");
  EXPECT_NEAR(hit.distance, 0.04f, 1e-5f);
  ASSERT_TRUE(Physics::Raycast({0, 0.1f, 0}, Vector3::Down(), hit, 0.18f));  // global default: triggers hit
  EXPECT_EQ(hit.collider->GetGameObject()->Name(), "Zone");
  // Calls that pass no trigger argument follow this global switch, so the same ray now goes
  // through the zone to the floor.
  Physics::SetQueriesHitTriggers(false);
  ASSERT_TRUE(Physics::Raycast({0, 0.1f, 0}, Vector3::Down(), hit, 0.18f));
  EXPECT_EQ(hit.collider->GetGameObject(), floor_);
}

TEST_F(RaycastTest, ExcludedLayersAndDisabledCollidersAreSkipped) {
  // Layer 8 is the bit missing from the mask. The 0.18 ray then ends at y = -0.08, far above the
  // lower box, while the 2.0 ray reaches y = -1.9 and finds it.
  floor_->SetLayer(8);
  GameObject* lower = Box("Lower", {0, -1.5f, 0}, {10, 1, 10});  // top at y = -1
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 0.1f, 0}, Vector3::Down(), hit, 0.18f, kAllButLayer8));
  ASSERT_TRUE(Physics::Raycast({0, 0.1f, 0}, Vector3::Down(), hit, 2.0f, kAllButLayer8));
  EXPECT_EQ(hit.collider->GetGameObject(), lower);
  EXPECT_TRUE(Physics::Raycast({0, 0.1f, 0}, Vector3::Down(), 0.18f, Physics::AllLayers));
  // With all layers allowed, a miss can only come from the disabled collider; the lower box is
  // still out of this ray's reach.
  floor_->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast({0, 0.1f, 0}, Vector3::Down(), 0.18f, Physics::AllLayers));
}

TEST_F(RaycastTest, TheLinesOwnBoxAroundTheOriginIsNotHit) {
  // The ground rays start inside the line's box, 0.1 above its bottom face.
  Rigidbody* line = Body("Line", {0, 0.5f, 0}, {1, 1, 1});
  Physics::Simulate(0.02f);
  RaycastHit hit;
  // The corner offset puts the origin on the box's vertical edge at about y = 0.1. The floor must
  // be reported, not the box that holds the origin.
  ASSERT_TRUE(Physics::Raycast(line->GetTransform()->Position() + Vector3(0.5f, -0.4f, 0.5f), Vector3::Down(), hit,
                               0.18f, Physics::AllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->GetGameObject(), floor_);
  // From outside, the box is hit like any other, with its body reported.
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::Down(), hit));
  EXPECT_EQ(hit.rigidbody.Get(), line);
  EXPECT_NEAR(hit.point.y, line->GetTransform()->Position().y + 0.5f, 1e-4f);
}

TEST_F(RaycastTest, NonAllocKeepsTheNearestHitsNearestFirst) {
  for (int i = 0; i < 4; ++i) Box("Plate" + std::to_string(i), {0, 1.0f + i, 0}, {1, 0.1f, 1});
  RaycastHit buffer[2];
  // Five boxes lie under this ray, four plates and the floor, but the buffer holds two. The
  // closest two must survive whatever order the boxes are found in.
  int n = Physics::RaycastNonAlloc(Ray({0, 10, 0}, Vector3::Down()), buffer, 100);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(buffer[0].collider->GetGameObject()->Name(), "Plate3");
  EXPECT_EQ(buffer[1].collider->GetGameObject()->Name(), "Plate2");
  // Plate3 is centred at y = 4 and 0.1 thick, so its top is at 4.05 and the distance from y = 10
  // is 5.95.
  EXPECT_NEAR(buffer[0].distance, 10 - 4.05f, 1e-4f);
  RaycastHit all[8];
  EXPECT_EQ(Physics::RaycastNonAlloc(Ray({0, 10, 0}, Vector3::Down()), all, Mathf::Infinity), 5);  // with the floor
  EXPECT_EQ(all[4].collider->GetGameObject(), floor_);
}

TEST_F(RaycastTest, TurnedAndScaledBoxesGiveTheirOwnFaces) {
  GameObject* ramp = Box("Ramp", {20, 0, 0}, {1, 1, 1});
  ramp->GetTransform()->SetRotation(Quaternion::Euler(0, 0, 45));
  ramp->GetTransform()->SetLocalScale({2, 2, 2});
  Physics::SyncTransforms();  // transform moves reach queries at the next step, or now when asked
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({20.5f, 5, 0}, Vector3::Down(), hit));
  EXPECT_EQ(hit.collider->GetGameObject(), ramp);
  // Both components of a unit normal at 45 degrees, about 0.707.
  float s = std::sqrt(0.5f);
  EXPECT_TRUE(hit.normal == Vector3(s, s, 0) || hit.normal == Vector3(-s, s, 0));
  // Corner of the turned 2x2 square is at y = sqrt(2); half a unit aside the face is 0.5 lower.
  EXPECT_NEAR(hit.point.y, std::sqrt(2.0f) - 0.5f, 1e-4f);
}

TEST_F(RaycastTest, MovedTransformsReachQueriesAtTheNextStep) {
  floor_->GetTransform()->SetPosition({0, -2.5f, 0});
  // No step has run since the move, so the query still finds the floor at its old height. Once a
  // step has run, the top is at y = -2, beyond the ray's end at -0.08.
  EXPECT_TRUE(Physics::Raycast({0, 0.1f, 0}, Vector3::Down(), 0.18f));
  FrameLoop::RunFrame(0.02);
  EXPECT_FALSE(Physics::Raycast({0, 0.1f, 0}, Vector3::Down(), 0.18f));
}

TEST_F(RaycastTest, GroundRaysAllocateNothing) {
  // A level-sized scene around the rays.
  for (int i = 0; i < 500; ++i)
    Box("Tile" + std::to_string(i), {float(i % 25) * 2, -0.5f, float(i / 25) * 2}, {2, 1, 2});
  for (int i = 0; i < 200; ++i)
    Box("Zone" + std::to_string(i), {float(i % 20) * 2, 0.5f, float(i / 20) * 2}, {1, 1, 1}, true);
  Rigidbody* line = Body("Line", {3, 0.5f, 3}, {1, 1, 1});
  // Frames run before counting starts, so the work of bringing the new colliders into the
  // simulation is not charged to the rays.
  Frames(5);
  RaycastHit results[1];
  const Vector3 corners[4] = {{-0.5f, -0.4f, -0.5f}, {0.5f, -0.4f, -0.5f}, {-0.5f, -0.4f, 0.5f}, {0.5f, -0.4f, 0.5f}};
  // A separate count kept by the physics side. The operators above see only C++ new, so memory
  // obtained by other means has to be checked through this figure.
  uint64_t libraryBefore = Physics::Stats().libraryAllocations;
  int grounded = 0;
  allocations = 0;
  countAllocations = true;
  for (int i = 0; i < 250; ++i) {
    for (const Vector3& corner : corners) {
      Ray ray(line->GetTransform()->Position() + corner, Vector3::Down());
      // The buffer has one slot, so each call adds 0 or 1. With 250 rounds of 4 corners, 1000
      // means that every ray found ground.
      grounded += Physics::RaycastNonAlloc(ray, results, 0.18f, kAllButLayer8, QueryTriggerInteraction::Ignore);
    }
  }
  // Counting stops before the checks, since the test macros may allocate too.
  countAllocations = false;
  EXPECT_EQ(allocations.load(), 0);
  // The counter does see allocations.
  countAllocations = true;
  auto probe = std::make_unique<int>(1);
  countAllocations = false;
  // The counter was not reset after the ray loop, so exactly 1 stands for this probe alone and
  // confirms that the zero above was a real measurement.
  EXPECT_EQ(allocations.load(), 1);
  EXPECT_EQ(Physics::Stats().libraryAllocations, libraryBefore);
  EXPECT_EQ(grounded, 1000);
}

// A zero direction, a negative length, a NaN length and an empty result buffer must each end as a
// plain miss.
TEST_F(RaycastTest, DegenerateRaysHitNothing) {
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, Vector3::Zero(), 10.0f));
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, Vector3::Down(), -1.0f));
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, Vector3::Down(), NAN));
  EXPECT_EQ(Physics::RaycastNonAlloc(Ray({0, 1, 0}, Vector3::Down()), std::span<RaycastHit>(), 10), 0);
}

}  // namespace
}  // namespace physics_test
