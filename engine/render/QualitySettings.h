#pragma once
// Rendering quality levels. The levels are project data: the "quality" section of
// ProjectSettings.json, e.g.
//   "quality": { "default": 2, "levels": [
//     { "name": "Low", "antiAliasing": 0, "shadows": false, "shadowResolution": 512,
//       "shadowDistance": 40, "pixelLightCount": 1 }, ... ] }
// Without the section there are four built-in levels: Low, Medium, High (the default), Ultra.
#include <string>
#include <vector>

namespace engine {

enum class ShadowQuality { Disable = 0, HardOnly = 1, All = 2 };

struct QualityLevel {
  std::string name;
  int antiAliasing = 0;  // samples: 0, 2, 4 or 8
  bool shadows = true;
  int shadowResolution = 1024;  // pixels per side of the shadow map
  float shadowDistance = 50.0f;
  int pixelLightCount = 4;  // point lights per draw
};

class QualitySettings {
 public:
  // Reads the levels from the project settings and selects the default level.
  static void Load();
  static const std::vector<QualityLevel>& Levels();
  static std::vector<std::string> Names();
  static int GetQualityLevel();
  // Applies the level's anti-aliasing and shadows; an index outside the levels is clamped.
  static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
  static void IncreaseLevel(bool applyExpensiveChanges = false);
  static void DecreaseLevel(bool applyExpensiveChanges = false);

  // Multisample count for the screen: 0 (off), 2, 4 or 8; other counts take the nearest lower one.
  static int AntiAliasing();
  static void SetAntiAliasing(int samples);
  static ShadowQuality Shadows();
  static void SetShadows(ShadowQuality shadows);
  static int ShadowResolution();
  static float ShadowDistance();
  static int PixelLightCount();
  // 0 off, 1 every vertical blank; the window applies it at the next swap.
  static int VSyncCount();
  static void SetVSyncCount(int count);
};

}  // namespace engine
