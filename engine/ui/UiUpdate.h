#pragma once
// The UI's part of each frame, after LateUpdate and before the cameras draw: canvas scale
// factors, layout (widths then heights) of the canvases that changed, rectangles, the meshes of
// dirty graphics, and the canvases' draw batches. Run() is cheap when nothing changed and
// allocates nothing then; tests and tools may call it directly.
#include <cstdint>

namespace engine {

class RectTransform;

class UiUpdate {
 public:
  static void Install();
  static void Run();
  // Forces layout of the subtree at the next Run (a component whose preferred size changed).
  static void MarkLayoutForRebuild(RectTransform& rect);
  // Lays out the subtree now (its layout groups and fitters, then its rectangles).
  static void ForceRebuildLayoutImmediate(RectTransform& rect);
  // Counts updates that rebuilt something; benchmarks and tests read it.
  static uint64_t RebuildCount();
};

}  // namespace engine
