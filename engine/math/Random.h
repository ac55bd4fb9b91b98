#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The global gameplay random source (a Mersenne twister). Main thread only. Float results include both ends of
// their range; integer ranges exclude the upper end.
class Random {
 public:
  static void InitState(int seed);

  // Uniform in [0, 1], both ends reachable.
  static float Value();
  // Uniform in [min, max] (the arguments may come in either order).
  static float Range(float min, float max);
  // Uniform in [min, maxExclusive); min when maxExclusive <= min.
  static int Range(int min, int maxExclusive);

  // Uniform in the unit ball / disc, boundary included.
  static Vector3 InsideUnitSphere();
  static Vector2 InsideUnitCircle();
  static Vector3 OnUnitSphere();
  // Uniformly distributed rotation.
  static Quaternion Rotation();
  // Opaque colour from uniform hue, saturation and value in the given ranges.
  static Color ColorHSV(float hueMin = 0.0f, float hueMax = 1.0f, float saturationMin = 0.0f,
                        float saturationMax = 1.0f, float valueMin = 0.0f, float valueMax = 1.0f, float alphaMin = 1.0f,
                        float alphaMax = 1.0f);

 private:
  static std::uint32_t NextBits();
};

}  // namespace engine
