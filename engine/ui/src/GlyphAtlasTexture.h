#pragma once
// The texture of a glyph atlas page: white with the coverage in alpha, so the UI shader's
// colour × texture gives coloured text. Rows that gained glyphs are copied before use.
#include "engine/render/Texture2D.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {

class GlyphAtlasTexture {
 public:
  // The page's texture, brought up to date; it lives as long as the page.
  static const Texture2D* For(const GlyphAtlas::Page& page);
};

}  // namespace engine
