#pragma once
// Splits a label's text into displayed characters and the style each one is drawn in. Tags:
// <b> <i> <size=N|N%|+N|-N> <color=#RGB[A]|#RRGGBB[AA]|name> <font="NAME"> and their closing forms,
// and <alpha=#AA> (no closing form). Anything that is not exactly one of these, including a closing
// tag with nothing open, is shown as text. An open tag that is never closed lasts to the end.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Color32.h"

namespace engine {

struct RichTextStyle {
  int boldDepth = 0;
  int italicDepth = 0;
  float size = 0;  // in the label's units, tags already applied
  bool hasColor = false;
  Color32 color;
  bool hasAlpha = false;
  std::uint8_t alpha = 255;
  int font = -1;  // index into RichText::fontNames; -1 is the label's own font

  bool Bold() const { return boldDepth > 0; }
  bool Italic() const { return italicDepth > 0; }
  friend bool operator==(const RichTextStyle&, const RichTextStyle&) = default;
};

struct RichTextChar {
  char32_t codepoint = 0;
  std::uint32_t sourceIndex = 0;  // byte offset of the character in the source text
  std::uint32_t style = 0;        // index into RichText::styles
};

struct RichText {
  std::vector<RichTextChar> chars;
  std::vector<RichTextStyle> styles;
  std::vector<std::string> fontNames;
  void Clear() {
    chars.clear();
    styles.clear();
    fontNames.clear();
  }

  // The parser's open tags, kept here so that parsing again reuses their storage.
  std::vector<float> openSizes;
  std::vector<std::pair<bool, Color32>> openColors;
  std::vector<int> openFonts;
};

class RichTextParser {
 public:
  // Reuses `out`'s storage. Without rich text every byte sequence is plain text.
  static void Parse(std::string_view text, bool richText, float baseSize, RichText& out);
  // Reads "#RRGGBB", "#RRGGBBAA", "#RGB", "#RGBA" or a colour name; false when it is none of these.
  static bool ParseColor(std::string_view value, Color32& out);
};

}  // namespace engine
