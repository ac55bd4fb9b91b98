#include "GlyphAtlasTexture.h"

#include <memory>
#include <vector>

namespace engine {
namespace {

struct Mirror {
  std::shared_ptr<Texture2D> texture;
  std::uint64_t version = 0;
};

}  // namespace

const Texture2D* GlyphAtlasTexture::For(const GlyphAtlas::Page& page) {
  if (!page.texture) page.texture = std::make_shared<Mirror>();
  Mirror& m = *static_cast<Mirror*>(page.texture.get());
  if (!m.texture) {
    // Coverage only: it samples as white (which keeps filtered glyph edges from darkening) with the
    // coverage in alpha, at a quarter of the memory of RGBA.
    m.texture = std::make_shared<Texture2D>(page.width, page.height, "GlyphAtlas", TextureFormat::Alpha8);
    m.texture->filterMode = FilterMode::Bilinear;
    m.texture->wrapMode = TextureWrapMode::Clamp;
    m.texture->LoadRawData(page.alpha);
    m.version = page.version;
    page.dirtyFrom = page.dirtyTo = 0;
  }
  if (m.version != page.version) {
    m.version = page.version;
    // Only the rows that gained glyphs.
    for (int y = page.dirtyFrom; y < page.dirtyTo; ++y)
      for (int x = 0; x < page.width; ++x)
        m.texture->SetPixel(x, y, Color(1, 1, 1, page.alpha[static_cast<std::size_t>(y) * page.width + x] / 255.0f));
    page.dirtyFrom = page.dirtyTo = 0;
    m.texture->Apply();
  }
  return m.texture.get();
}

}  // namespace engine
