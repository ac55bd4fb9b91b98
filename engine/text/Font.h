#pragma once
// A font as the game names it ("Fonts/General_Bold"): a weight and a list of families tried in order
// for each character (Latin and Cyrillic first, then CJK), found through fontconfig. Read from
// `<path>.font.json`: {"families": ["Noto Sans", "Noto Sans CJK SC"], "weight": 700}.
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/text/FontFace.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// Vertical metrics at one pixel size, in pixels; the descender is positive (below the baseline).
struct FontLineMetrics {
  float ascender = 0;
  float descender = 0;
  float lineGap = 0;
  float LineHeight() const { return ascender + descender + lineGap; }
};

class Font final : public Asset {
 public:
  Font(std::string name, std::vector<std::string> families, int weight = 400);

  // Registers the ".font.json" reader with Resources. Safe to call again.
  static void Install();
  // None, after logging the file and the place, when the document is unusable.
  static std::shared_ptr<Font> LoadFile(const std::filesystem::path& file);
  // The font "Fonts/<name>" (rich-text font tags); a missing one is logged once and none returned.
  static std::shared_ptr<Font> Named(std::string_view name);
  // What a label without a font draws with: "Fonts/General_Regular", else Noto Sans with CJK.
  static std::shared_ptr<Font> Default();

  const std::vector<std::string>& Families() const { return families_; }
  int Weight() const { return weight_; }

  struct StyledFace {
    std::shared_ptr<FontFace> face;
    bool synthBold = false;
    bool synthItalic = false;
  };
  // One face per family for the style, matched on first use.
  const std::vector<StyledFace>& Faces(FontStyle style);
  // The first face of the style that has the character; 0 (the first, drawing its missing-glyph
  // box) when none has it; -1 when the font has no face at all.
  int FaceFor(char32_t codepoint, FontStyle style);

  GlyphAtlas& Atlas(int pixelSize);
  FontLineMetrics Metrics(int pixelSize);
  // Glyphs rasterised into the atlas of `pixelSize` on first use.
  const AtlasGlyph& Glyph(int pixelSize, FontStyle style, int faceSlot, std::uint32_t glyph);

 private:
  std::vector<std::string> families_;
  int weight_;
  std::array<std::vector<StyledFace>, 4> faces_;
  std::array<bool, 4> resolved_{};
  std::map<int, std::unique_ptr<GlyphAtlas>> atlases_;
  GlyphBitmap scratch_;
};

}  // namespace engine
