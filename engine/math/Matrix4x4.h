#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// 4x4 float matrix, column-major: element (row r, column c) is m[c * 4 + r], so `m` can go to OpenGL as is
// (glUniformMatrix4fv with transpose = GL_FALSE). Vectors are columns: M * v.
//
// Camera convention. Our space is left-handed (+x right, +y up, +z forward) and so is view space: a camera
// at rest looks down +z. The view matrix is therefore just the inverse of the camera's placement,
// WorldToCamera(position, rotation) = LookAt(eye, target, up).Inverse(), with no z flip. Perspective() and
// Ortho() take that view space to OpenGL clip space: near maps to NDC z = -1, far to +1, x right, y up.
// Since nothing is mirrored, a triangle keeps its on-screen winding; meshes authored with clockwise front
// faces (the usual choice in a left-handed space) need glFrontFace(GL_CW).
struct Matrix4x4 {
  float m[16] = {};

  constexpr Matrix4x4() = default;
  // Columns given as vectors.
  Matrix4x4(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3);

  static Matrix4x4 Identity();
  static Matrix4x4 Zero() { return {}; }

  float& operator()(int row, int col) { return m[col * 4 + row]; }
  float operator()(int row, int col) const { return m[col * 4 + row]; }

  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
  friend Vector4 operator*(const Matrix4x4& a, Vector4 v);
  // Exact element-wise comparison.
  friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
  friend bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

  // Full transform with the perspective divide (skipped when w is 0).
  Vector3 MultiplyPoint(Vector3 p) const;
  // Affine transform: ignores the bottom row.
  Vector3 MultiplyPoint3x4(Vector3 p) const;
  // Upper 3x3 only: directions, no translation.
  Vector3 MultiplyVector(Vector3 v) const;

  // A singular matrix inverts to Zero().
  Matrix4x4 Inverse() const;
  Matrix4x4 Transpose() const;
  float Determinant() const;

  Vector4 GetColumn(int i) const;
  void SetColumn(int i, Vector4 c);
  Vector4 GetRow(int i) const;
  void SetRow(int i, Vector4 r);
  Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
  // Rotation and per-axis scale of a TRS matrix.
  Quaternion Rotation() const;
  Vector3 LossyScale() const;
  // True when the matrix is a translation * rotation * axis-aligned scale (finite, non-degenerate
  // orthogonal columns, bottom row 0 0 0 1).
  bool ValidTRS() const;

  static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  static Matrix4x4 Translate(Vector3 v);
  static Matrix4x4 Rotate(Quaternion q);
  static Matrix4x4 Scale(Vector3 v);
  // Placement of an object at `eye` facing `target` (object-to-world, not the view matrix).
  static Matrix4x4 LookAt(Vector3 eye, Vector3 target, Vector3 up);
  // View matrix of a camera placed at position with rotation.
  static Matrix4x4 WorldToCamera(Vector3 position, Quaternion rotation);
  // fovYDeg is the full vertical field of view; see the convention above.
  static Matrix4x4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
};

}  // namespace engine
