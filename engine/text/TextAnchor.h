#pragma once
// Where content sits inside a rectangle: text alignment (UI labels and 3D text) and layout groups'
// child alignment.
namespace engine {

enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

// 0, 0.5 or 1 of the free space along x (left to right) and y (bottom to top).
inline float TextAnchorX(TextAnchor a) {
  return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
inline float TextAnchorY(TextAnchor a) {
  return 1.0f - static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

// The anchors' names in documents ("UpperLeft", ...). Every module whose types carry an anchor calls
// it when it installs; calling it again changes nothing.
void RegisterTextAnchorNames();

}  // namespace engine
