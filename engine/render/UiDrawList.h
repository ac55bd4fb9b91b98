#pragma once
// The UI as the backend draws it: one vertex and index buffer in screen pixels (origin bottom-left)
// and commands over index ranges, drawn in order with alpha blending and no depth test. A command
// may clip to a screen rectangle (scissor) or, as a blur, draw the frame so far blurred inside its
// triangles.
#include <cstdint>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"

namespace engine {

class Texture;

struct UiDrawVertex {
  Vector2 position;
  Color32 color;
  Vector2 uv;
};

enum class UiDrawKind { Triangles, Blur };

struct UiDrawCommand {
  UiDrawKind kind = UiDrawKind::Triangles;
  const Texture* texture = nullptr;  // none: white
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  bool clip = false;
  int clipX = 0, clipY = 0, clipWidth = 0, clipHeight = 0;  // screen pixels, origin bottom-left
  float blurRadius = 0;                                     // screen pixels (blur commands)
};

struct UiDrawList {
  std::vector<UiDrawVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<UiDrawCommand> commands;
  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
  bool Empty() const { return commands.empty(); }
};

}  // namespace engine
