#pragma once
// One face of a font file (a .ttf, or one member of a .ttc collection), opened with FreeType for
// rasterising and with HarfBuzz for shaping. Main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;
struct hb_font_t;
struct hb_buffer_t;

namespace engine {

// A rasterised glyph: coverage rows from the top down, placed `left` pixels right of the pen and
// with its top row `top` pixels above the baseline.
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
  std::vector<std::uint8_t> pixels;
};

// A shaped glyph in font units; `cluster` is the index of its first character in the shaped text.
struct ShapedGlyph {
  std::uint32_t glyph = 0;
  std::int32_t advance = 0;
  std::int32_t xOffset = 0, yOffset = 0;
  std::uint32_t cluster = 0;
};

class FontFace {
 public:
  // None, after logging why, when the file cannot be read as a font.
  static std::shared_ptr<FontFace> Open(const std::filesystem::path& file, int index);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const std::filesystem::path& File() const { return file_; }
  int Index() const { return index_; }
  const std::string& Family() const { return family_; }
  const std::string& StyleName() const { return styleName_; }
  // OpenType weight class (400 regular, 500 medium, 700 bold).
  int Weight() const { return weight_; }
  bool Italic() const { return italic_; }

  // 0 when the face has no glyph for the code point.
  std::uint32_t GlyphIndex(char32_t codepoint) const;
  int UnitsPerEm() const { return unitsPerEm_; }
  // Vertical metrics in font units; the descender is negative.
  int Ascender() const { return ascender_; }
  int Descender() const { return descender_; }
  int LineGap() const { return lineGap_; }

  // Shapes in font units (its scale is the units per em).
  hb_font_t* Shaper() const { return shaper_; }
  // Shapes a short piece of text (a word) left to right without ligatures, remembering the result:
  // labels mostly repeat the words they had. Valid until the next call.
  std::span<const ShapedGlyph> ShapeWord(std::u32string_view word);

  // Renders a glyph at a pixel size, optionally thickened and slanted for styles the face lacks.
  bool Rasterize(std::uint32_t glyph, int pixelSize, bool emboldenSynth, bool slantSynth, GlyphBitmap& out) const;

 private:
  FontFace() = default;
  std::filesystem::path file_;
  int index_ = 0;
  std::string family_, styleName_;
  int weight_ = 400;
  bool italic_ = false;
  int unitsPerEm_ = 1000;
  int ascender_ = 0, descender_ = 0, lineGap_ = 0;
  FT_FaceRec_* face_ = nullptr;
  hb_font_t* shaper_ = nullptr;
  hb_buffer_t* buffer_ = nullptr;
  struct WordHash {
    using is_transparent = void;
    std::size_t operator()(std::u32string_view s) const { return std::hash<std::u32string_view>()(s); }
  };
  std::unordered_map<std::u32string, std::vector<ShapedGlyph>, WordHash, std::equal_to<>> words_;
  std::vector<ShapedGlyph> scratch_;
};

}  // namespace engine
