/*
 * Checks the edge rules of rectangles, boxes and rays: a Rect leaves out its max edge, while
 * Bounds contains its own surface and intersects a box that merely touches it.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"

namespace engine {
namespace {

TEST(Rect, EdgesAndContainment) {
  const Rect r(1, 2, 4, 3);
  EXPECT_EQ(r.XMax(), 5.0f);
  EXPECT_EQ(r.YMax(), 5.0f);
  EXPECT_EQ(r.Center(), Vector2(3, 3.5f));
  EXPECT_EQ(r.Size(), Vector2(4, 3));
  EXPECT_TRUE(r.Contains(Vector2(1, 2)));
  EXPECT_FALSE(r.Contains(Vector2(5, 3)));  // max edge belongs to the neighbour
  // The negative size spans x 1 to 5 and y 2 to 5, so the point sits on the min edge.
  EXPECT_TRUE(Rect(5, 5, -4, -3).Contains(Vector2(1, 2)));
  EXPECT_TRUE(r.Overlaps(Rect(4, 4, 5, 5)));
  EXPECT_FALSE(r.Overlaps(Rect(5, 2, 1, 1)));
  EXPECT_EQ(Rect::MinMaxRect(1, 2, 5, 5), r);
}

TEST(Bounds, EncapsulateContainIntersect) {
  Bounds b(Vector3::Zero(), Vector3(2, 2, 2));
  EXPECT_EQ(b.Min(), Vector3(-1, -1, -1));
  EXPECT_TRUE(b.Contains(Vector3(1, 1, 1)));
  EXPECT_FALSE(b.Contains(Vector3(1.01f, 0, 0)));
  // Growing x from -1..1 to -1..3 moves the center to 1, so center and size must change together.
  b.Encapsulate(Vector3(3, 0, 0));
  EXPECT_EQ(b.Max(), Vector3(3, 1, 1));
  EXPECT_EQ(b.center, Vector3(1, 0, 0));
  EXPECT_TRUE(b.Intersects(Bounds(Vector3(4, 0, 0), Vector3(2, 2, 2))));  // touching
  EXPECT_FALSE(b.Intersects(Bounds(Vector3(4.5f, 0, 0), Vector3(2, 2, 2))));
  b.Encapsulate(Bounds(Vector3(0, 5, 0), Vector3(1, 1, 1)));
  EXPECT_EQ(b.Max(), Vector3(3, 5.5f, 1));
  // Each axis is clamped by itself: x 10 to 3, y 0 unchanged, z -10 to -1.
  EXPECT_EQ(b.ClosestPoint(Vector3(10, 0, -10)), Vector3(3, 0, -1));
}

TEST(Ray, NormalisesDirection) {
  const Ray ray(Vector3(1, 0, 0), Vector3(0, 0, 5));
  EXPECT_EQ(ray.direction, Vector3::Forward());
  EXPECT_EQ(ray.GetPoint(2.5f), Vector3(1, 0, 2.5f));
  EXPECT_EQ(Ray(Vector3::Zero(), Vector3::Zero()).direction, Vector3::Zero());
}

}  // namespace
}  // namespace engine
