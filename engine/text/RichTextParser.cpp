/*
 * Splits UTF-8 text with inline tags into a flat list of characters, each pointing to an entry in
 * a list of styles. Parse scans for '<', hands the text up to '>' to ApplyTag, and shows it
 * literally when the tag is refused. ApplyTag changes the running style and saves the replaced
 * value on a stack for that kind of tag, from which the closing tag restores it. A refused tag
 * leaves style and stacks untouched, which Parse relies on when it falls back to text. Tags still
 * open at the end simply last until there.
 */
#include "engine/text/RichTextParser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "Utf8.h"

namespace engine {
namespace {

// A tag longer than this is text: it keeps a stray '<' from scanning the rest of a long text.
constexpr std::size_t MaxTagLength = 128;

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// Removes one pair of matching quotes. A value with a quote on one side only, or two different
// ones, comes back unchanged, and the length check keeps a lone quote from counting as both ends.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && ((v.front() == '"' && v.back() == '"') || (v.front() == '\'' && v.back() == '\'')))
    return v.substr(1, v.size() - 2);
  return v;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = Lower(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool ParseHex(std::string_view digits, std::array<int, 8>& out) {
  for (std::size_t i = 0; i < digits.size(); ++i) {
    out[i] = HexDigit(digits[i]);
    if (out[i] < 0) return false;
  }
  return true;
}

bool ParseFloat(std::string_view v, float& out) {
  if (v.empty()) return false;
  const char* end = v.data() + v.size();
  auto [ptr, ec] = std::from_chars(v.data(), end, out);
  // The number must fill the whole value, so "12px" fails. from_chars ignores the locale and
  // accepts neither leading spaces nor a '+'.
  return ec == std::errc() && ptr == end;
}

// Resolves a size value against the base size; false when malformed or not positive.
bool ParseSize(std::string_view v, float base, float& out) {
  v = Unquote(v);
  if (v.empty()) return false;
  float n = 0;
  // With a base of 40, "50%" gives 20, "+8" gives 48, "-8" gives 32 and "24" gives 24. The percent
  // sign is tested first, so "-50%" becomes -20 and is refused by the range check.
  if (v.back() == '%') {
    if (!ParseFloat(v.substr(0, v.size() - 1), n)) return false;
    out = base * n / 100.0f;
  } else if (v.front() == '+' || v.front() == '-') {
    if (!ParseFloat(v.substr(1), n)) return false;
    out = v.front() == '+' ? base + n : base - n;
  } else {
    if (!ParseFloat(v, n)) return false;
    out = n;
  }
  // Also stops "inf" and "nan", which from_chars reads as numbers; a comparison with NaN is false.
  return out > 0 && out < 100000.0f;
}

struct NamedColor {
  std::string_view name;
  Color32 color;
};
// Matched without regard to case. Here "green" is the half-bright one and "lime" the full one.
constexpr NamedColor NamedColors[] = {
    {"black", {0, 0, 0, 255}},      {"white", {255, 255, 255, 255}}, {"red", {255, 0, 0, 255}},
    {"green", {0, 128, 0, 255}},    {"lime", {0, 255, 0, 255}},      {"blue", {0, 0, 255, 255}},
    {"yellow", {255, 255, 0, 255}}, {"cyan", {0, 255, 255, 255}},    {"magenta", {255, 0, 255, 255}},
    {"orange", {255, 165, 0, 255}}, {"purple", {160, 32, 240, 255}}, {"grey", {128, 128, 128, 255}},
    {"gray", {128, 128, 128, 255}}, {"brown", {165, 42, 42, 255}},   {"silver", {192, 192, 192, 255}},
    {"navy", {0, 0, 128, 255}},     {"teal", {0, 128, 128, 255}},    {"maroon", {128, 0, 0, 255}},
};

// The label's state while the text is read: one stack per kind of tag (each entry is the value
// the closing tag restores).
struct State {
  RichTextStyle style;
  // References into the caller's RichText, so the capacity of the stacks is reused from one parse
  // to the next.
  std::vector<float>& sizes;
  // The flag records whether a colour was set at all, so the outermost closing tag returns to
  // having none.
  std::vector<std::pair<bool, Color32>>& colors;
  std::vector<int>& fonts;
};

// Applies the tag between '<' and '>'; false when it is not a tag (it is then shown as text).
bool ApplyTag(std::string_view tag, float baseSize, State& st, RichText& out) {
  if (tag.empty()) return false;
  RichTextStyle& s = st.style;
  // Each kind of tag closes on its own, so "<b><size=20>x</b>y</size>" works though it is not
  // properly nested. A closing tag with nothing open is refused and appears as text.
  if (tag.front() == '/') {
    const std::string_view name = tag.substr(1);
    if (EqualsNoCase(name, "b")) {
      if (s.boldDepth == 0) return false;
      --s.boldDepth;
    } else if (EqualsNoCase(name, "i")) {
      if (s.italicDepth == 0) return false;
      --s.italicDepth;
    } else if (EqualsNoCase(name, "size")) {
      if (st.sizes.empty()) return false;
      s.size = st.sizes.back();
      st.sizes.pop_back();
    } else if (EqualsNoCase(name, "color")) {
      if (st.colors.empty()) return false;
      s.hasColor = st.colors.back().first;
      s.color = st.colors.back().second;
      st.colors.pop_back();
    } else if (EqualsNoCase(name, "font")) {
      if (st.fonts.empty()) return false;
      s.font = st.fonts.back();
      st.fonts.pop_back();
    } else {
      return false;
    }
    return true;
  }
  const std::size_t eq = tag.find('=');
  const std::string_view name = tag.substr(0, eq);
  const std::string_view value = eq == std::string_view::npos ? std::string_view{} : tag.substr(eq + 1);
  const bool hasValue = eq != std::string_view::npos;
  // Only b and i go without a value: "<size>" is refused here, and "<b=1>" matches no name further
  // down.
  if (!hasValue) {
    if (EqualsNoCase(name, "b")) {
      ++s.boldDepth;
    } else if (EqualsNoCase(name, "i")) {
      ++s.italicDepth;
    } else {
      return false;
    }
    return true;
  }
  if (EqualsNoCase(name, "size")) {
    float size = 0;
    // Relative values refer to the label's base size, not the enclosing tag: "<size=50%>" inside
    // another "<size=50%>" does not halve twice.
    if (!ParseSize(value, baseSize, size)) return false;
    st.sizes.push_back(s.size);
    s.size = size;
  } else if (EqualsNoCase(name, "color")) {
    Color32 c;
    if (!RichTextParser::ParseColor(Unquote(value), c)) return false;
    st.colors.emplace_back(s.hasColor, s.color);
    s.hasColor = true;
    s.color = c;
  } else if (EqualsNoCase(name, "alpha")) {
    // Takes exactly two hex digits: "#80" gives 8 * 16 + 0 = 128. No stack is kept, so the value
    // holds until the next alpha tag or the end of the text, and colour tags leave it alone.
    const std::string_view v = Unquote(value);
    std::array<int, 8> d{};
    if (v.size() != 3 || v[0] != '#' || !ParseHex(v.substr(1), d)) return false;
    s.hasAlpha = true;
    s.alpha = static_cast<std::uint8_t>(d[0] * 16 + d[1]);
  } else if (EqualsNoCase(name, "font")) {
    const std::string_view fontName = Unquote(value);
    // A quote left inside means an unbalanced value or further attributes: "A" x="B" loses its
    // outer quotes, still contains some, and is refused.
    if (fontName.empty() || fontName.find('"') != std::string_view::npos) return false;
    auto it = std::find(out.fontNames.begin(), out.fontNames.end(), fontName);
    // Styles store a position in fontNames, and a repeated name gets its earlier one. The index is
    // taken before the append, which may invalidate the iterator.
    const int index = static_cast<int>(it - out.fontNames.begin());
    if (it == out.fontNames.end()) out.fontNames.emplace_back(fontName);
    st.fonts.push_back(s.font);
    s.font = index;
  } else {
    return false;
  }
  return true;
}

}  // namespace

bool RichTextParser::ParseColor(std::string_view v, Color32& out) {
  if (!v.empty() && v.front() == '#') {
    const std::string_view digits = v.substr(1);
    std::array<int, 8> d{};
    if (!ParseHex(digits, d)) return false;
    auto byte = [&](int hi, int lo) { return static_cast<std::uint8_t>(hi * 16 + lo); };
    switch (digits.size()) {
      case 3:
      case 4:
        // In the short form each digit is doubled: "#f80" gives 255, 136, 0 with alpha 255.
        out =
            Color32(byte(d[0], d[0]), byte(d[1], d[1]), byte(d[2], d[2]), digits.size() == 4 ? byte(d[3], d[3]) : 255);
        return true;
      case 6:
      case 8:
        // Two digits make a channel: "#ff800040" gives 255, 128, 0 with alpha 64.
        out =
            Color32(byte(d[0], d[1]), byte(d[2], d[3]), byte(d[4], d[5]), digits.size() == 8 ? byte(d[6], d[7]) : 255);
        return true;
      default:
        return false;
    }
  }
  for (const NamedColor& n : NamedColors) {
    if (EqualsNoCase(n.name, v)) {
      out = n.color;
      return true;
    }
  }
  return false;
}

void RichTextParser::Parse(std::string_view text, bool richText, float baseSize, RichText& out) {
  out.Clear();
  out.openSizes.clear();
  out.openColors.clear();
  out.openFonts.clear();
  State st{RichTextStyle{}, out.openSizes, out.openColors, out.openFonts};
  st.style.size = baseSize;
  // The last entry is the current style at any time. A tag before the first character overwrites
  // this one, so entry 0 is not necessarily the plain base style.
  out.styles.push_back(st.style);
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (richText && text[pos] == '<') {
      // The '>' must lie within the MaxTagLength bytes after '<'. The scan also stops at another
      // '<', so in "a < b <i>" the first is text and the second still opens a tag.
      const std::size_t limit = std::min(text.size(), pos + 1 + MaxTagLength);
      std::size_t close = pos + 1;
      while (close < limit && text[close] != '>' && text[close] != '<') ++close;
      if (close < limit && text[close] == '>') {
        // A tag that changes nothing, such as a size equal to the current one, adds no style but
        // is still consumed, and its stack entry keeps the closing tag balanced.
        const RichTextStyle before = st.style;
        if (ApplyTag(text.substr(pos + 1, close - pos - 1), baseSize, st, out)) {
          if (!(st.style == before)) {
            // A style no character uses yet is overwritten, so tags alone never grow the list.
            const bool lastUsed = !out.chars.empty() && out.chars.back().style == out.styles.size() - 1;
            // In "<b><i>x</i>y" both opening tags overwrite entry 0, x uses it, and "</i>" then
            // has to append entry 1 for y.
            if (lastUsed) {
              out.styles.push_back(st.style);
            } else {
              out.styles.back() = st.style;
            }
          }
          pos = close + 1;
          continue;
        }
      }
    }
    // A refused '<' arrives here as an ordinary character; only that one is consumed, and scanning
    // resumes right after it.
    RichTextChar c;
    // Taken before Next moves pos. It is a byte offset into the tagged text: in "a<b>c" the c has
    // index 4.
    c.sourceIndex = static_cast<std::uint32_t>(pos);
    c.codepoint = utf8::Next(text, pos);
    c.style = static_cast<std::uint32_t>(out.styles.size() - 1);
    out.chars.push_back(c);
  }
}

}  // namespace engine
