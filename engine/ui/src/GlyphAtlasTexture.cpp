#include "GlyphAtlasTexture.h"

#include <memory>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

struct Mirror {
  std::shared_ptr<Texture2D> texture;
  std::uint64_t version = 0;
  bool filled = false;
};

// A backend that is given no draw lists never reads the pixels: a page of up to 2048 x 2048 then
// costs nothing to mirror until a backend that draws takes over.
bool PixelsNeeded() {
  const RenderBackend* backend = Renderer::Backend();
  return !backend || backend->NeedsDrawLists();
}

}  // namespace

const Texture2D* GlyphAtlasTexture::For(const GlyphAtlas::Page& page) {
  if (!page.texture) page.texture = std::make_shared<Mirror>();
  Mirror& m = *static_cast<Mirror*>(page.texture.get());
  if (!m.texture) {
    // Coverage only: it samples as white (which keeps filtered glyph edges from darkening) with the
    // coverage in alpha, at a quarter of the memory of RGBA.
    m.texture = std::make_shared<Texture2D>(0, 0, "GlyphAtlas", TextureFormat::Alpha8);
    m.texture->filterMode = FilterMode::Bilinear;
    m.texture->wrapMode = TextureWrapMode::Clamp;
  }
  if (!m.filled) {
    if (!PixelsNeeded()) return m.texture.get();
    m.texture->Resize(page.width, page.height);
    m.texture->LoadRawData(page.alpha);
    m.version = page.version;
    m.filled = true;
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
