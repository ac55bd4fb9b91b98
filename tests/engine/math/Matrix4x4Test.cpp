/*
 * Checks matrix layout, composition, inversion, decomposition and the projection and view
 * matrices. The fixture tests share one transform with an uneven scale and a rotation about three
 * axes, so a wrong order of operations changes the result. Expected values come mostly from
 * quaternion and vector arithmetic or from composing simpler matrices, which checks the shortcuts
 * against independent paths.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "engine/math/Matrix4x4.h"

namespace engine {
namespace {

// Members are initialised in declaration order, so trs has to stay below the three values it is
// built from.
class Matrix4x4Trs : public ::testing::Test {
 protected:
  const Vector3 position{1.0f, -2.0f, 3.5f};
  const Quaternion rotation = Quaternion::Euler(20.0f, -75.0f, 140.0f);
  const Vector3 scale{2.0f, 3.0f, 0.5f};
  const Matrix4x4 trs = Matrix4x4::TRS(position, rotation, scale);
};

TEST_F(Matrix4x4Trs, IsColumnMajorWithTranslationInLastColumn) {
  const Matrix4x4 t = Matrix4x4::Translate(Vector3(4, 5, 6));
  // Column 3 starts at index 3 * 4 = 12, which holds the x translation. The call operator takes
  // the row first, so (1, 3) is the y translation, 5.
  EXPECT_EQ(t.m[12], 4.0f);
  EXPECT_EQ(t(1, 3), 5.0f);
  EXPECT_EQ(t.GetColumn(3), Vector4(4, 5, 6, 1));
  EXPECT_EQ(t.GetRow(3), Vector4(0, 0, 0, 1));
  EXPECT_EQ(trs.GetPosition(), position);
}

TEST_F(Matrix4x4Trs, AppliesScaleThenRotationThenTranslation) {
  const Vector3 p(0.5f, -1.0f, 2.0f);
  EXPECT_VEC3_NEAR(trs.MultiplyPoint3x4(p), position + rotation * Vector3::Scale(scale, p), 1e-5f);
  EXPECT_VEC3_NEAR(trs.MultiplyPoint(p), trs.MultiplyPoint3x4(p), 1e-5f);
  // Directions ignore the translation, so position is absent from the expected value.
  EXPECT_VEC3_NEAR(trs.MultiplyVector(p), rotation * Vector3::Scale(scale, p), 1e-5f);
  EXPECT_VEC3_NEAR(Matrix4x4::Rotate(rotation).MultiplyVector(p), rotation * p, 1e-6f);
  const Matrix4x4 composed = Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(scale);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(composed.m[i], trs.m[i], 1e-5f) << i;
  const Vector4 h = trs * Vector4(p.x, p.y, p.z, 1.0f);
  EXPECT_VEC3_NEAR(Vector3(h), trs.MultiplyPoint3x4(p), 1e-5f);
  // A rotation has determinant 1 and a translation adds nothing, which leaves the product of the
  // scales: 2 * 3 * 0.5 = 3.
  EXPECT_NEAR(trs.Determinant(), 3.0f, 1e-4f);
}

TEST_F(Matrix4x4Trs, InverseRoundTrips) {
  const Matrix4x4 product = trs * trs.Inverse();
  const Matrix4x4 id = Matrix4x4::Identity();
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(product.m[i], id.m[i], 1e-5f) << i;
  const Vector3 p(7.0f, 0.25f, -3.0f);
  EXPECT_VEC3_NEAR(trs.Inverse().MultiplyPoint(trs.MultiplyPoint(p)), p, 1e-4f);
  // A zero scale on y flattens space and has no inverse; the defined result is the zero matrix.
  EXPECT_EQ(Matrix4x4::Scale(Vector3(1, 0, 1)).Inverse(), Matrix4x4::Zero());
  EXPECT_EQ(trs.Transpose().Transpose(), trs);
  EXPECT_EQ(trs.Transpose()(0, 3), trs(3, 0));
}

TEST_F(Matrix4x4Trs, DecomposesAndValidates) {
  EXPECT_SAME_ROTATION(trs.Rotation(), rotation);
  EXPECT_VEC3_NEAR(trs.LossyScale(), scale, 1e-5f);
  EXPECT_TRUE(trs.ValidTRS());
  Matrix4x4 skewed = trs;
  // Changing one entry of the second column breaks its right angle to the others, which no
  // combination of translation, rotation and scale can produce.
  skewed(0, 1) += 1.0f;
  EXPECT_FALSE(skewed.ValidTRS());
  EXPECT_FALSE(Matrix4x4::Zero().ValidTRS());
  EXPECT_FALSE(Matrix4x4::Perspective(60, 1, 0.1f, 10).ValidTRS());
}

TEST(Matrix4x4, PerspectiveMapsForwardViewSpaceToGlClip) {
  const float n = 0.5f, f = 100.0f, aspect = 16.0f / 9.0f;
  const Matrix4x4 p = Matrix4x4::Perspective(60.0f, aspect, n, f);
  // Half of the 60 degree vertical field of view. At depth 10 the visible half height is ten times
  // this value, so the point below must land on the corner (1, 1).
  const float halfHeight = std::tan(30.0f * Mathf::Deg2Rad);
  // View space looks along positive z, and depth runs from -1 at the near plane to 1 at the far
  // plane.
  EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, n)).z, -1.0f, 1e-5f);
  EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, f)).z, 1.0f, 1e-4f);
  const Vector3 corner = p.MultiplyPoint(Vector3(aspect * halfHeight * 10, halfHeight * 10, 10));
  EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
  EXPECT_NEAR(corner.y, 1.0f, 1e-5f);
  EXPECT_GT((p * Vector4(0, 0, 10, 1)).w, 0.0f);  // in front of the camera means positive w

  const Matrix4x4 o = Matrix4x4::Ortho(-2, 2, -1, 1, 0.1f, 10);
  EXPECT_VEC3_NEAR(o.MultiplyPoint(Vector3(2, -1, 0.1f)), Vector3(1, -1, -1), 1e-5f);
  EXPECT_VEC3_NEAR(o.MultiplyPoint(Vector3(0, 0, 10)), Vector3(0, 0, 1), 1e-5f);
}

TEST(Matrix4x4, ViewMatrixIsInverseOfCameraPlacement) {
  const Vector3 eye(3, 4, -10);
  // LookAt places an object in the world and is not a view matrix, so it is inverted before
  // mapping the target. The target lies 10 units ahead of the eye and lands at z = 10.
  const Matrix4x4 placement = Matrix4x4::LookAt(eye, Vector3(3, 4, 0), Vector3::Up());
  EXPECT_VEC3_NEAR(placement.Inverse().MultiplyPoint(Vector3(3, 4, 0)), Vector3(0, 0, 10), 1e-5f);
  const Quaternion rot = Quaternion::Euler(10, 50, -5);
  const Matrix4x4 view = Matrix4x4::WorldToCamera(eye, rot);
  // WorldToCamera must equal the inverse of the camera's unit-scale placement, element by element.
  const Matrix4x4 expected = Matrix4x4::TRS(eye, rot, Vector3::One()).Inverse();
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(view.m[i], expected.m[i], 1e-5f) << i;
  // A point straight ahead of the camera is straight ahead in view space.
  EXPECT_VEC3_NEAR(view.MultiplyPoint(eye + rot * Vector3(0, 0, 7)), Vector3(0, 0, 7), 1e-4f);
}

}  // namespace
}  // namespace engine
