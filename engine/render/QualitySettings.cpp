/*
 * Holds the quality levels and the values in force, in one State shared by the static methods.
 * Reading a level or a value taken from it loads the project settings on first use. Selecting a
 * level copies its anti-aliasing and shadow mode into State, where the setters can change them
 * until the next selection, while shadow resolution, distance and light count are looked up in the
 * current level on each call. The vertical sync count belongs to no level.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"

namespace engine {
namespace {
const Logger kLog("QualitySettings");

struct State {
  bool loaded = false;
  std::vector<QualityLevel> levels;
  int current = 2;
  int antiAliasing = 0;
  ShadowQuality shadows = ShadowQuality::All;
  int vSync = 1;
};

State& S() {
  static State s;
  return s;
}

std::vector<QualityLevel> BuiltIn() {
  return {{"Low", 0, false, 512, 30, 1},
          {"Medium", 0, true, 1024, 40, 2},
          {"High", 2, true, 2048, 60, 4},
          {"Ultra", 4, true, 2048, 100, 4}};
}

// Rounds down to a supported count: 6 gives 4, 16 gives 8, and 1 or a negative number gives 0.
int ValidSamples(int s) {
  if (s >= 8) return 8;
  if (s >= 4) return 4;
  if (s >= 2) return 2;
  return 0;
}

void EnsureLoaded() {
  if (!S().loaded) QualitySettings::Load();
}

}  // namespace

void QualitySettings::Load() {
  State& s = S();
  s.loaded = true;
  s.levels.clear();
  const auto& section = ProjectSettings::Section("quality");
  int def = 2;
  try {
    if (section.contains("levels")) {
      for (auto& j : section["levels"]) {
        QualityLevel q;
        // An unnamed level is numbered by its position from 0, so the third one is "Level 2".
        q.name = j.value("name", std::string("Level ") + std::to_string(s.levels.size()));
        q.antiAliasing = ValidSamples(j.value("antiAliasing", 0));
        q.shadows = j.value("shadows", true);
        q.shadowResolution = std::clamp(j.value("shadowResolution", 1024), 64, 8192);
        q.shadowDistance = std::max(1.0f, j.value("shadowDistance", 50.0f));
        q.pixelLightCount = std::clamp(j.value("pixelLightCount", 4), 0, 4);
        s.levels.push_back(std::move(q));
      }
    }
    def = section.value("default", 2);
  } catch (const std::exception& e) {
    kLog.ErrorF("bad \"quality\" section: {}; using the built-in levels", e.what());
    // A value of the wrong type throws. The levels read before it are dropped as well, so the list
    // never holds only part of the section.
    s.levels.clear();
  }
  if (s.levels.empty()) {
    s.levels = BuiltIn();
    def = 2;
  }
  SetQualityLevel(std::clamp(def, 0, static_cast<int>(s.levels.size()) - 1), true);
}

const std::vector<QualityLevel>& QualitySettings::Levels() {
  EnsureLoaded();
  return S().levels;
}

std::vector<std::string> QualitySettings::Names() {
  std::vector<std::string> out;
  for (auto& l : Levels()) out.push_back(l.name);
  return out;
}

int QualitySettings::GetQualityLevel() {
  EnsureLoaded();
  return S().current;
}

void QualitySettings::SetQualityLevel(int index, bool /*applyExpensiveChanges*/) {
  State& s = S();
  s.loaded = true;
  if (s.levels.empty()) s.levels = BuiltIn();
  // The clamp lets IncreaseLevel and DecreaseLevel step past the ends: with four levels, 4 becomes
  // 3 and -1 becomes 0.
  s.current = std::clamp(index, 0, static_cast<int>(s.levels.size()) - 1);
  const QualityLevel& q = s.levels[s.current];
  // Replaces whatever SetAntiAliasing and SetShadows chose earlier. A level only knows shadows on
  // or off, so HardOnly can come from SetShadows alone.
  s.antiAliasing = q.antiAliasing;
  s.shadows = q.shadows ? ShadowQuality::All : ShadowQuality::Disable;
}

void QualitySettings::IncreaseLevel(bool apply) {
  SetQualityLevel(GetQualityLevel() + 1, apply);
}
void QualitySettings::DecreaseLevel(bool apply) {
  SetQualityLevel(GetQualityLevel() - 1, apply);
}

int QualitySettings::AntiAliasing() {
  EnsureLoaded();
  return S().antiAliasing;
}
void QualitySettings::SetAntiAliasing(int samples) {
  EnsureLoaded();
  S().antiAliasing = ValidSamples(samples);
}
ShadowQuality QualitySettings::Shadows() {
  EnsureLoaded();
  return S().shadows;
}
void QualitySettings::SetShadows(ShadowQuality shadows) {
  EnsureLoaded();
  S().shadows = shadows;
}
int QualitySettings::ShadowResolution() {
  // The index is in range because SetQualityLevel clamps it and fills an empty list first.
  return Levels()[GetQualityLevel()].shadowResolution;
}
float QualitySettings::ShadowDistance() {
  return Levels()[GetQualityLevel()].shadowDistance;
}
int QualitySettings::PixelLightCount() {
  return Levels()[GetQualityLevel()].pixelLightCount;
}
int QualitySettings::VSyncCount() {
  return S().vSync;
}
void QualitySettings::SetVSyncCount(int count) {
  // Needs no EnsureLoaded, as loading leaves this value alone.
  S().vSync = std::clamp(count, 0, 4);
}

}  // namespace engine
