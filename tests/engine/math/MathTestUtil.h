/*
 * Lets math tests print engine values on failure and compare vectors and rotations within a
 * tolerance. The macros rely on the stream operators for their failure messages.
 */
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// These operators live in the engine namespace so that argument-dependent lookup finds them when
// GoogleTest prints a value.
inline std::ostream& operator<<(std::ostream& os, Vector3 v) {
  return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& os, Quaternion q) {
  return os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline std::ostream& operator<<(std::ostream& os, Color c) {
  return os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

}  // namespace engine

// Copies both arguments first, so each expression is evaluated once although three components are
// compared. The do-while wrapper makes the macro a single statement, usable after an if without
// braces.
#define EXPECT_VEC3_NEAR(a, b, tol)        \
  do {                                     \
    const ::engine::Vector3 va_ = (a);     \
    const ::engine::Vector3 vb_ = (b);     \
    EXPECT_NEAR(va_.x, vb_.x, tol) << va_; \
    EXPECT_NEAR(va_.y, vb_.y, tol) << va_; \
    EXPECT_NEAR(va_.z, vb_.z, tol) << va_; \
  } while (0)

// Same rotation: q and -q count as equal.
#define EXPECT_SAME_ROTATION(a, b)                                                                    \
  do {                                                                                                \
    const ::engine::Quaternion qa_ = (a);                                                             \
    const ::engine::Quaternion qb_ = (b);                                                             \
    EXPECT_NEAR(std::fabs(::engine::Quaternion::Dot(qa_, qb_)), 1.0f, 1e-5f) << qa_ << " vs " << qb_; \
  } while (0)
