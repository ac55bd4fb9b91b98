#pragma once
// The laid-out text of a label: one entry per displayed character (tags not counted), per line and
// per mesh. Each visible character is a quad of four vertices in its mesh (bottom left, top left,
// top right, bottom right; triangles 0-1-2 and 2-3-0). Positions are in the label's units relative
// to its pivot, y up. A component may change positions and colours in place and hand them back to
// the label without a new layout.
#include <cstdint>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {

struct TextCharacterInfo {
  char32_t character = 0;
  int sourceIndex = 0;     // byte offset in the label's text
  bool isVisible = false;  // has a quad (spaces, line feeds and truncated characters have none)
  int lineIndex = -1;      // -1 when truncated away
  int meshIndex = -1;
  int vertexIndex = -1;  // first of the quad's four vertices in its mesh
  float origin = 0;      // pen position on the baseline, x
  float advance = 0;
  float baseline = 0;                 // y
  float ascender = 0, descender = 0;  // y of the line's top and bottom at this character
  float pointSize = 0;
  Vector2 bottomLeft, topRight;  // the quad
  Color32 color;
};

struct TextLineInfo {
  int firstCharacterIndex = 0;
  int characterCount = 0;
  int visibleCharacterCount = 0;
  float width = 0;  // advance width without trailing white space
  float x = 0;      // left of the line after alignment
  float baseline = 0;
  float ascender = 0, descender = 0;  // y of the line's top and bottom
};

struct TextMeshInfo {
  const GlyphAtlas::Page* page = nullptr;  // the texture it samples
  std::vector<Vector3> vertices;
  std::vector<Vector2> uvs;
  std::vector<Color32> colors;
  int QuadCount() const { return static_cast<int>(vertices.size() / 4); }
};

struct TextInfo {
  std::vector<TextCharacterInfo> characters;
  std::vector<TextLineInfo> lines;
  std::vector<TextMeshInfo> meshes;
  int meshCount = 0;       // meshes in use (the list keeps spare ones to reuse their storage)
  int fontSizeUsed = 0;    // after best fit
  Vector2 preferredSize;   // the text's own size without wrapping, in the label's units
  bool truncated = false;  // lines were dropped to fit the box

  int CharacterCount() const { return static_cast<int>(characters.size()); }
  int LineCount() const { return static_cast<int>(lines.size()); }
};

}  // namespace engine
