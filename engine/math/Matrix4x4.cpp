/*
 * Builds, combines, inverts and takes apart 4x4 transforms held in column-major order. Translate,
 * Rotate, Scale, LookAt and WorldToCamera all go through TRS, while LossyScale and Rotation undo
 * it by reading column lengths and directions. Determinant and Inverse share one double-precision
 * cofactor pass. A world point usually passes through WorldToCamera, then Perspective or Ortho,
 * and MultiplyPoint finishes with the divide by w.
 */
#include "engine/math/Matrix4x4.h"

namespace engine {

Matrix4x4::Matrix4x4(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3) {
  SetColumn(0, c0);
  SetColumn(1, c1);
  SetColumn(2, c2);
  SetColumn(3, c3);
}

Matrix4x4 Matrix4x4::Identity() {
  Matrix4x4 r;
  r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
  return r;
}

// The product applies b first and a second, since vectors are columns. The sum goes into a
// separate matrix, so assigning the result back to a or b is fine.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 r;
  for (int c = 0; c < 4; ++c) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, c);
      r(row, c) = sum;
    }
  }
  return r;
}

Vector4 operator*(const Matrix4x4& a, Vector4 v) {
  Vector4 r;
  for (int row = 0; row < 4; ++row) r[row] = a(row, 0) * v.x + a(row, 1) * v.y + a(row, 2) * v.z + a(row, 3) * v.w;
  return r;
}

// There is no tolerance: matrices that differ only by rounding are unequal, and a NaN element
// makes a matrix unequal to itself.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
  for (int i = 0; i < 16; ++i) {
    if (a.m[i] != b.m[i]) return false;
  }
  return true;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  const Vector4 r = *this * Vector4(p.x, p.y, p.z, 1.0f);
  // Under Perspective, w is the view-space z, so a point in the camera plane has w = 0 and comes
  // back undivided. A negative w, behind the camera, is still divided, which flips the signs of x
  // and y.
  if (r.w == 0.0f) return {r.x, r.y, r.z};
  const float inv = 1.0f / r.w;
  return {r.x * inv, r.y * inv, r.z * inv};
}

// Matches MultiplyPoint when the bottom row is 0 0 0 1, and saves the divide. A perspective matrix
// needs MultiplyPoint instead.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  const Matrix4x4& a = *this;
  return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
          a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
          a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

// Scale still applies, so a unit direction may not come back with unit length.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  const Matrix4x4& a = *this;
  return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
          a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

namespace {

// Cofactor expansion in double: the products of four floats lose too much in single precision.
struct Cofactors {
  double inv[16];
  double det;
};

// Fills inv with the adjugate, the transposed cofactor matrix, in the same column-major layout as
// the input. Dividing it by det gives the inverse; that step is left to Inverse, so Determinant
// can use a singular matrix too.
Cofactors ComputeCofactors(const float* f) {
  double a[16];
  for (int i = 0; i < 16; ++i) a[i] = f[i];
  Cofactors c{};
  double* inv = c.inv;
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] -
           a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] +
           a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] -
           a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] +
            a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
            a[8] * a[2] * a[5];
  // Multiplies the first column of the input by the first row of the adjugate, which sits at
  // indices 0, 4, 8 and 12.
  c.det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  return c;
}

}  // namespace

// Narrowing to float can turn a tiny determinant into 0: a matrix scaled by 1e-16 on three axes
// has about 1e-48. Inverse tests the double, so it can still succeed there.
float Matrix4x4::Determinant() const {
  return static_cast<float>(ComputeCofactors(m).det);
}

Matrix4x4 Matrix4x4::Inverse() const {
  const Cofactors c = ComputeCofactors(m);
  // Only an exact zero or a non-finite determinant is rejected. A nearly singular matrix is still
  // divided through and gives very large elements.
  if (c.det == 0.0 || !std::isfinite(c.det)) return Zero();
  Matrix4x4 r;
  const double invDet = 1.0 / c.det;
  for (int i = 0; i < 16; ++i) r.m[i] = static_cast<float>(c.inv[i] * invDet);
  return r;
}

Matrix4x4 Matrix4x4::Transpose() const {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) r(col, row) = (*this)(row, col);
  }
  return r;
}

Vector4 Matrix4x4::GetColumn(int i) const {
  // An out-of-range index is clamped, so column 7 means column 3. The row and column accessors
  // share this rule; operator() does no such check.
  const int c = Mathf::Clamp(i, 0, 3);
  return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]};
}

void Matrix4x4::SetColumn(int i, Vector4 v) {
  const int c = Mathf::Clamp(i, 0, 3);
  m[c * 4] = v.x;
  m[c * 4 + 1] = v.y;
  m[c * 4 + 2] = v.z;
  m[c * 4 + 3] = v.w;
}

Vector4 Matrix4x4::GetRow(int i) const {
  const int r = Mathf::Clamp(i, 0, 3);
  // Elements of one row lie four apart, because each column is stored contiguously.
  return {m[r], m[4 + r], m[8 + r], m[12 + r]};
}

void Matrix4x4::SetRow(int i, Vector4 v) {
  const int r = Mathf::Clamp(i, 0, 3);
  m[r] = v.x;
  m[4 + r] = v.y;
  m[8 + r] = v.z;
  m[12 + r] = v.w;
}

// The lengths of the first three columns are the scales. Which axis was mirrored cannot be
// recovered, so a scale of (2, -3, 4) reads back as (-2, 3, 4).
Vector3 Matrix4x4::LossyScale() const {
  const float sx = Vector3(m[0], m[1], m[2]).Magnitude();
  const float sy = Vector3(m[4], m[5], m[6]).Magnitude();
  const float sz = Vector3(m[8], m[9], m[10]).Magnitude();
  // A mirrored basis shows up as a negative x scale.
  return {Determinant() < 0.0f ? -sx : sx, sy, sz};
}

Quaternion Matrix4x4::Rotation() const {
  const Vector3 s = LossyScale();
  // A zero scale leaves an axis without direction and would divide by zero below.
  if (s.x == 0.0f || s.y == 0.0f || s.z == 0.0f) return Quaternion::Identity();
  // Dividing by the signed x scale flips the x axis of a mirrored matrix, so the three axes again
  // form a proper rotation that agrees with LossyScale.
  return Quaternion::FromAxes(Vector3(m[0], m[1], m[2]) / s.x, Vector3(m[4], m[5], m[6]) / s.y,
                              Vector3(m[8], m[9], m[10]) / s.z);
}

bool Matrix4x4::ValidTRS() const {
  for (float f : m) {
    if (!std::isfinite(f)) return false;
  }
  if (m[3] != 0.0f || m[7] != 0.0f || m[11] != 0.0f || m[15] != 1.0f) return false;
  const Vector3 c0(m[0], m[1], m[2]), c1(m[4], m[5], m[6]), c2(m[8], m[9], m[10]);
  const float l0 = c0.Magnitude(), l1 = c1.Magnitude(), l2 = c2.Magnitude();
  // Rejects collapsed axes, for which the relative test below would mean nothing.
  if (l0 < 1e-12f || l1 < 1e-12f || l2 < 1e-12f) return false;
  constexpr float tolerance = 1e-4f;
  // Comparing each dot product with the product of the lengths bounds the cosine of the angle, so
  // the test does not depend on scale. Mirrored matrices pass as well.
  return std::fabs(Vector3::Dot(c0, c1)) <= tolerance * l0 * l1 &&
         std::fabs(Vector3::Dot(c0, c2)) <= tolerance * l0 * l2 &&
         std::fabs(Vector3::Dot(c1, c2)) <= tolerance * l1 * l2;
}

// Each column is a rotated, scaled basis vector, which equals translation * rotation * scale
// without the two matrix products. Points are therefore scaled first, then rotated, then moved.
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  const Vector3 x = rotation * Vector3(scale.x, 0.0f, 0.0f);
  const Vector3 y = rotation * Vector3(0.0f, scale.y, 0.0f);
  const Vector3 z = rotation * Vector3(0.0f, 0.0f, scale.z);
  return {Vector4(x.x, x.y, x.z, 0.0f), Vector4(y.x, y.y, y.z, 0.0f), Vector4(z.x, z.y, z.z, 0.0f),
          Vector4(position.x, position.y, position.z, 1.0f)};
}

Matrix4x4 Matrix4x4::Translate(Vector3 v) {
  return TRS(v, Quaternion::Identity(), Vector3::One());
}
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
  return TRS(Vector3::Zero(), q, Vector3::One());
}
Matrix4x4 Matrix4x4::Scale(Vector3 v) {
  return TRS(Vector3::Zero(), Quaternion::Identity(), v);
}

Matrix4x4 Matrix4x4::LookAt(Vector3 eye, Vector3 target, Vector3 up) {
  return TRS(eye, Quaternion::LookRotation(target - eye, up), Vector3::One());
}

Matrix4x4 Matrix4x4::WorldToCamera(Vector3 position, Quaternion rotation) {
  // Inverse of a rigid placement: rotate back, then undo the translation.
  const Quaternion inv = Quaternion::Inverse(rotation.Normalized());
  // The translation must be rotated too, so that the camera position itself lands on the origin.
  // An unrotated camera at (0, 0, -5) gets translation (0, 0, 5), which puts the world origin 5
  // units ahead.
  return TRS(inv * -position, inv, Vector3::One());
}

// Needs a nonzero aspect, zNear above 0 and zFar different from zNear. With zNear at 0 the depth
// offset vanishes and all depths collapse to 1 after the divide.
Matrix4x4 Matrix4x4::Perspective(float fovYDeg, float aspect, float zNear, float zFar) {
  // Cotangent of half the field of view: 90 degrees gives 1, so the top edge lies where y equals
  // z.
  const float f = 1.0f / std::tan(fovYDeg * Mathf::Deg2Rad * 0.5f);
  const float depth = zFar - zNear;
  Matrix4x4 r;
  r(0, 0) = f / aspect;
  r(1, 1) = f;
  // With near 1 and far 3 the two depth terms are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3
  // gives 3 / 3 = 1.
  r(2, 2) = (zFar + zNear) / depth;
  r(2, 3) = -2.0f * zFar * zNear / depth;
  // Copies view z into w, so the later divide shrinks distant points. The last diagonal element
  // stays 0.
  r(3, 2) = 1.0f;
  return r;
}

// Maps each range linearly onto -1..1 and leaves w at 1, so size does not change with depth.
// Opposite bounds must differ, or the divisions fail.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  Matrix4x4 r = Identity();
  r(0, 0) = 2.0f / (right - left);
  r(1, 1) = 2.0f / (top - bottom);
  r(2, 2) = 2.0f / (zFar - zNear);
  // Shifts the middle of the range to 0: for left 0 and right 800 the scale is 1/400 and the
  // offset -1, so 0 maps to -1 and 800 to 1.
  r(0, 3) = -(right + left) / (right - left);
  r(1, 3) = -(top + bottom) / (top - bottom);
  r(2, 3) = -(zFar + zNear) / (zFar - zNear);
  return r;
}

}  // namespace engine
