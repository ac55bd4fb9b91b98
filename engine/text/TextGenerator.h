#pragma once
// Lays out a label's (rich) text: shapes it with HarfBuzz (kerning, marks), breaks lines, aligns,
// truncates or fits it to its box, and builds the per-character quads from the glyph atlases.
// Keeps its working storage between calls: laying out the same amount of text again allocates
// nothing once the atlases hold its glyphs.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/RichTextParser.h"
#include "engine/text/TextGenerationSettings.h"
#include "engine/text/TextInfo.h"

namespace engine {

class TextGenerator {
 public:
  TextGenerator() = default;
  TextGenerator(const TextGenerator&) = delete;
  TextGenerator& operator=(const TextGenerator&) = delete;

  void Populate(std::string_view text, const TextGenerationSettings& settings, TextInfo& out);
  // The text's size in the label's units: without wrapping, or wrapped at `wrapWidth` when it is
  // positive; never truncated, no best fit.
  Vector2 PreferredSize(std::string_view text, const TextGenerationSettings& settings, float wrapWidth = -1);

 private:
  struct Char {
    Font* font = nullptr;
    int pixelSize = 0;
    FontStyle style = FontStyle::Normal;
    int slot = -1;
    float advance = 0;  // pixels
    int firstGlyph = 0;
    int glyphCount = 0;
    FontLineMetrics metrics;
  };
  struct Glyph {
    std::uint32_t index = 0;
    float xOffset = 0, yOffset = 0;  // pixels, y up
  };
  struct Line {
    int first = 0, count = 0;
    float width = 0;  // pixels, trailing white space left out
    float ascender = 0, descender = 0, lineGap = 0;
    float baseline = 0;  // pixels down from the top of the text
  };

  void Parse(std::string_view text, const TextGenerationSettings& s);
  // Shapes every character at `fontSize` (the label's size after best fit).
  void Shape(const TextGenerationSettings& s, int fontSize);
  void ShapeRun(int first, int count);
  // Lines into `lines`; wraps at `limit` pixels when positive. Returns the text's height in pixels.
  float BreakLines(float limit, int fontSize, const TextGenerationSettings& s, std::vector<Line>& lines) const;
  bool BreakBefore(int i) const;
  void Build(const TextGenerationSettings& s, int fontSize, TextInfo& out);

  RichText rich_;
  std::u32string codepoints_;
  std::vector<std::shared_ptr<Font>> tagFonts_;
  std::vector<Char> chars_;
  std::vector<Glyph> glyphs_;
  std::vector<Line> lines_;
  std::vector<Line> scratchLines_;
};

}  // namespace engine
