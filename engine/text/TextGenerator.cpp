/*
 * Turns a label's text into positioned quads in stages that must run in order: Parse splits the
 * tags from the characters, Shape gives each character a font, pixel size, glyphs and advance,
 * BreakLines groups the characters into lines, and Build places them in the box. The stages hand
 * data on through member vectors; rich_.chars, codepoints_ and chars_ share one index, the
 * displayed character. Everything between Shape and Build is in screen pixels, and results are
 * divided by the scale factor to return to label units. Best fit repeats only Shape and
 * BreakLines, since the parsed text does not depend on the size tried.
 */
#include "engine/text/TextGenerator.h"

#include <hb.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace engine {
namespace {

bool IsSpace(char32_t c) {
  return c == ' ' || c == '\t' || c == 0x3000 || c == 0x00A0 || c == 0x200B;
}
bool IsLineFeed(char32_t c) {
  return c == '\n';
}
// These characters get no face and so no glyph; a tab receives its width separately in Shape.
bool IsControl(char32_t c) {
  return c == '\n' || c == '\r' || c == '\t';
}

// Scripts written without spaces, where a line may break between any two characters.
bool IsIdeographic(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Closing punctuation never starts a line; opening punctuation never ends one.
bool NoBreakBefore(char32_t c) {
  // Besides closing marks the list holds the long vowel mark 0x30FC and the ellipsis 0x2026, which
  // may not start a line either.
  static constexpr char32_t list[] = {0x3001, 0x3002, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF01, 0xFF1F, 0xFF09,
                                      0x300D, 0x300F, 0x3011, 0x300B, 0x3009, 0xFF5D, 0xFF3D, 0x30FC, 0x2026,
                                      ')',    ']',    '}',    ',',    '.',    '!',    '?',    ':',    ';'};
  return std::find(std::begin(list), std::end(list), c) != std::end(list);
}
bool NoBreakAfter(char32_t c) {
  static constexpr char32_t list[] = {0xFF08, 0x300C, 0x300E, 0x3010, 0x300A, 0x3008, 0xFF5B, 0xFF3B, '(', '[', '{'};
  return std::find(std::begin(list), std::end(list), c) != std::end(list);
}

// Tags can only add to the label's style: a Bold label with an <i> tag gives BoldAndItalic, and no
// tag takes the label's own bold away.
FontStyle Combine(FontStyle base, const RichTextStyle& tag) {
  const bool bold = base == FontStyle::Bold || base == FontStyle::BoldAndItalic || tag.Bold();
  const bool italic = base == FontStyle::Italic || base == FontStyle::BoldAndItalic || tag.Italic();
  if (bold && italic) return FontStyle::BoldAndItalic;
  if (bold) return FontStyle::Bold;
  if (italic) return FontStyle::Italic;
  return FontStyle::Normal;
}

// Zero, negative and NaN factors all become 1, because results are later divided by this value.
float SafeScale(const TextGenerationSettings& s) {
  return s.scaleFactor > 0 ? s.scaleFactor : 1.0f;
}

}  // namespace

// Style sizes are resolved against the label's fontSize here; Shape rescales them when best fit
// tries another size.
void TextGenerator::Parse(std::string_view text, const TextGenerationSettings& s) {
  RichTextParser::Parse(text, s.richText, static_cast<float>(s.fontSize), rich_);
  tagFonts_.resize(rich_.fontNames.size());
  // tagFonts_ runs parallel to fontNames. It owns the fonts while chars_ holds raw pointers to
  // them, and a null entry makes Shape fall back to the label's font.
  for (std::size_t i = 0; i < rich_.fontNames.size(); ++i) tagFonts_[i] = Font::Named(rich_.fontNames[i]);
  codepoints_.resize(rich_.chars.size());
  for (std::size_t i = 0; i < rich_.chars.size(); ++i) codepoints_[i] = rich_.chars[i].codepoint;
}

// Works in two passes: the first settles font, size, style, face and metrics for each character,
// the second joins equal neighbours into runs and has ShapeRun add glyphs and advances.
void TextGenerator::Shape(const TextGenerationSettings& s, int fontSize) {
  const std::size_t n = rich_.chars.size();
  chars_.resize(n);
  glyphs_.clear();
  // Tag sizes keep their proportion to the label. With fontSize 20, a <size=30> character tried at
  // 10 becomes 30 * 0.5 = 15 units, or 30 pixels at a scale factor of 2.
  const float sizeScale = s.fontSize > 0 ? static_cast<float>(fontSize) / static_cast<float>(s.fontSize) : 1.0f;
  const float scale = SafeScale(s);
  Font* lastFont = nullptr;
  int lastSize = -1;
  FontLineMetrics lastMetrics;
  for (std::size_t i = 0; i < n; ++i) {
    const RichTextChar& rc = rich_.chars[i];
    const RichTextStyle& st = rich_.styles[rc.style];
    Char& c = chars_[i];
    // The reset matters when best fit shapes again: ShapeRun adds to advance and glyphCount, so
    // old values would pile up.
    c = Char{};
    c.font = s.font.get();
    if (st.font >= 0 && tagFonts_[static_cast<std::size_t>(st.font)])
      c.font = tagFonts_[static_cast<std::size_t>(st.font)].get();
    c.pixelSize = std::max(1, static_cast<int>(std::lround(st.size * sizeScale * scale)));
    c.style = Combine(s.fontStyle, st);
    if (c.font && !IsControl(rc.codepoint)) c.slot = c.font->FaceFor(rc.codepoint, c.style);
    // Metrics are fetched only where font or size changes. The starting size of -1 never equals a
    // real one, which is at least 1, so the first character always fetches.
    if (c.font != lastFont || c.pixelSize != lastSize) {
      lastFont = c.font;
      lastSize = c.pixelSize;
      lastMetrics = c.font ? c.font->Metrics(c.pixelSize) : FontLineMetrics{};
    }
    c.metrics = lastMetrics;
  }
  // Runs of one font, size, style and face are shaped together; control characters stand alone.
  std::size_t start = 0;
  while (start < n) {
    const Char& a = chars_[start];
    if (a.slot < 0) {
      if (codepoints_[start] == '\t' && a.font) {
        // A tab is as wide as four spaces, wherever it stands on the line. A space of 512 units in
        // a 2048-unit em at 16 pixels gives 4 * 512 * 16 / 2048 = 16 pixels.
        const int space = a.font->FaceFor(' ', a.style);
        if (space >= 0) {
          const auto& face = *a.font->Faces(a.style)[static_cast<std::size_t>(space)].face;
          const hb_position_t adv = hb_font_get_glyph_h_advance(face.Shaper(), face.GlyphIndex(' '));
          chars_[start].advance = 4.0f * adv * a.pixelSize / static_cast<float>(face.UnitsPerEm());
        }
      }
      ++start;
      continue;
    }
    std::size_t end = start + 1;
    while (end < n) {
      const Char& b = chars_[end];
      // Style has to match as well as slot, because a slot is an index into the face list of one
      // particular style.
      if (b.slot != a.slot || b.font != a.font || b.pixelSize != a.pixelSize || b.style != a.style) break;
      ++end;
    }
    ShapeRun(static_cast<int>(start), static_cast<int>(end - start));
    start = end;
  }
}

// Expects a run that shares one font, size, style and face, with a slot of 0 or more; the first
// character speaks for all of them.
void TextGenerator::ShapeRun(int first, int count) {
  const Char& head = chars_[static_cast<std::size_t>(first)];
  const Font::StyledFace& sf = head.font->Faces(head.style)[static_cast<std::size_t>(head.slot)];
  FontFace& face = *sf.face;
  const float toPixels = static_cast<float>(head.pixelSize) / static_cast<float>(face.UnitsPerEm());
  // Synthetic bold widens each character that has glyphs by 1/24 of its size, so 2 pixels at 48.
  const float boldExtra = sf.synthBold ? head.pixelSize / 24.0f : 0.0f;
  // Shaped word by word (a word ends after a space, and ideographs stand alone), so the words a
  // label repeats come from the face's cache.
  constexpr int MaxWord = 24;
  const std::u32string_view all(codepoints_);
  const int end = first + count;
  int start = first;
  while (start < end) {
    int stop = start + 1;
    // "ab cd" is cut into "ab " and "cd". Kerning does not reach across such a cut, and words
    // longer than MaxWord are split too.
    while (stop < end && stop - start < MaxWord) {
      const char32_t prev = all[static_cast<std::size_t>(stop - 1)], cur = all[static_cast<std::size_t>(stop)];
      if (IsSpace(prev) || IsIdeographic(prev) || IsIdeographic(cur)) break;
      ++stop;
    }
    for (const ShapedGlyph& g :
         face.ShapeWord(all.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(stop - start)))) {
      // The cluster counts from the start of the word, so adding `start` gives the index into
      // chars_.
      const auto ci = static_cast<std::size_t>(start) + g.cluster;
      if (ci >= chars_.size()) continue;
      Char& c = chars_[ci];
      // The first glyph of a cluster opens its range in glyphs_ and takes the bold widening once.
      // Characters merged into a ligature keep no glyphs and no advance; the cluster's character
      // carries the whole width.
      if (c.glyphCount == 0) {
        c.firstGlyph = static_cast<int>(glyphs_.size());
        if (boldExtra > 0) c.advance += boldExtra;
      }
      ++c.glyphCount;
      c.advance += static_cast<float>(g.advance) * toPixels;
      glyphs_.push_back(
          Glyph{g.glyph, static_cast<float>(g.xOffset) * toPixels, static_cast<float>(g.yOffset) * toPixels});
    }
    start = stop;
  }
}

// Tells whether a line may start at character i. The order of the tests decides: spaces stay at
// the end of the line before, and a break after a space is allowed even in front of closing
// punctuation.
bool TextGenerator::BreakBefore(int i) const {
  if (i <= 0) return false;
  const char32_t prev = codepoints_[static_cast<std::size_t>(i - 1)];
  const char32_t cur = codepoints_[static_cast<std::size_t>(i)];
  if (IsSpace(cur)) return false;
  if (IsSpace(prev)) return true;
  if (NoBreakBefore(cur) || NoBreakAfter(prev)) return false;
  if (IsIdeographic(cur) || IsIdeographic(prev)) return true;
  // A hyphen allows a break after it only when something other than a space precedes it, so
  // "well-known" can split while the "-5" in "x -5" stays whole.
  return prev == '-' && i >= 2 && !IsSpace(codepoints_[static_cast<std::size_t>(i - 2)]);
}

// Fills lines greedily from the advances Shape left in chars_. The result goes to the caller's
// vector, so a second measurement need not disturb lines_.
float TextGenerator::BreakLines(float limit, int fontSize, const TextGenerationSettings& s,
                                std::vector<Line>& lines) const {
  lines.clear();
  const int n = static_cast<int>(chars_.size());
  auto finish = [&](int first, int end) {
    Line l;
    l.first = first;
    l.count = end - first;
    // Trailing white space and the line feed hang past the width.
    int last = end;
    while (last > first && (IsSpace(codepoints_[static_cast<std::size_t>(last - 1)]) ||
                            IsControl(codepoints_[static_cast<std::size_t>(last - 1)])))
      --last;
    // Width stops before the trailing white space, while the heights below take in the whole
    // range, line feed included.
    for (int i = first; i < last; ++i) l.width += chars_[static_cast<std::size_t>(i)].advance;
    for (int i = first; i < end; ++i) {
      const FontLineMetrics& m = chars_[static_cast<std::size_t>(i)].metrics;
      l.ascender = std::max(l.ascender, m.ascender);
      l.descender = std::max(l.descender, m.descender);
      l.lineGap = std::max(l.lineGap, m.lineGap);
    }
    if (l.count == 0 || (l.ascender == 0 && l.descender == 0)) {
      // An empty line is as tall as the label's own font.
      const FontLineMetrics m =
          s.font ? s.font->Metrics(std::max(1, static_cast<int>(std::lround(fontSize * SafeScale(s)))))
                 : FontLineMetrics{};
      l.ascender = std::max(l.ascender, m.ascender);
      l.descender = std::max(l.descender, m.descender);
      l.lineGap = std::max(l.lineGap, m.lineGap);
    }
    lines.push_back(l);
  };
  // lineStart opens the current line and width sums the advances from there up to i. lastBreak is
  // the latest allowed break, with widthAtBreak the width before it; lastBreak equal to lineStart
  // means there is none yet.
  int lineStart = 0, lastBreak = 0;
  float width = 0, widthAtBreak = 0;
  for (int i = 0; i < n; ++i) {
    const char32_t cp = codepoints_[static_cast<std::size_t>(i)];
    if (IsLineFeed(cp)) {
      // The line feed belongs to the line it ends, so character ranges leave no gaps.
      finish(lineStart, i + 1);
      lineStart = lastBreak = i + 1;
      width = widthAtBreak = 0;
      continue;
    }
    const float adv = chars_[static_cast<std::size_t>(i)].advance;
    // Recorded before the overflow test, so that character i can itself start the next line.
    if (i > lineStart && BreakBefore(i)) {
      lastBreak = i;
      widthAtBreak = width;
    }
    // White space may hang past the limit. Requiring i > lineStart leaves at least one character
    // on each line even in a box narrower than a glyph, and the small tolerance absorbs rounding
    // in the summed advances.
    if (limit > 0 && !IsSpace(cp) && i > lineStart && width + adv > limit + 0.01f) {
      // Takes the tail after the break along to the new line. With limit 100, letters of 20 and a
      // space of 10, "aaa bbb" overflows at the second b: 90 + 20 > 100, so "aaa " is finished and
      // width becomes 90 - 70 = 20.
      if (lastBreak > lineStart) {
        finish(lineStart, lastBreak);
        width -= widthAtBreak;
        lineStart = lastBreak;
      } else {
        // A word with no break inside is cut right before the character that does not fit.
        finish(lineStart, i);
        width = 0;
        lineStart = i;
      }
      lastBreak = lineStart;
      widthAtBreak = 0;
    }
    width += adv;
  }
  // An empty text has no line; a final line feed opens an empty one.
  if (lineStart < n || (n > 0 && IsLineFeed(codepoints_[static_cast<std::size_t>(n - 1)]))) finish(lineStart, n);
  // Baselines: each line's top sits one gap below the previous line's bottom, scaled by the spacing.
  float y = 0;
  // With ascender 15, descender 4 and gap 1, two lines have baselines 15 and 35 and a height of
  // 39; a spacing of 1.5 moves the second baseline to 45. The first line is not affected by the
  // spacing.
  for (std::size_t k = 0; k < lines.size(); ++k) {
    Line& l = lines[k];
    if (k == 0) {
      l.baseline = l.ascender;
    } else {
      const Line& p = lines[k - 1];
      l.baseline = p.baseline + (p.descender + p.lineGap + l.ascender) * s.lineSpacing;
    }
    y = l.baseline + l.descender;
  }
  return y;
}

void TextGenerator::Populate(std::string_view text, const TextGenerationSettings& s, TextInfo& out) {
  Parse(text, s);
  const float scale = SafeScale(s);
  const float boxW = s.extents.x * scale, boxH = s.extents.y * scale;
  // BreakLines takes a limit of zero or less as no wrapping, so an empty box in Wrap mode still
  // passes a tiny positive one.
  const float limit = s.horizontalOverflow == HorizontalWrapMode::Wrap ? std::max(boxW, 0.0001f) : -1.0f;
  int size = s.fontSize;
  if (s.resizeTextForBestFit) {
    // Clamping keeps lo at 1 or more and hi no smaller than lo. The minimum is the result when no
    // size fits.
    int lo = std::max(1, s.resizeTextMinSize), hi = std::max(lo, s.resizeTextMaxSize);
    size = lo;
    // Binary search, which relies on a text that fits at one size also fitting at smaller ones.
    // From 10 to 40 it tries 25 first, then 33 if that fits or 17 if it does not.
    while (lo <= hi) {
      const int mid = (lo + hi) / 2;
      Shape(s, mid);
      const float h = BreakLines(limit, mid, s, lines_);
      bool fits = h <= boxH + 0.5f;
      // Wrap mode has already broken lines at the box width, so only Overflow needs the widths
      // checked.
      if (s.horizontalOverflow == HorizontalWrapMode::Overflow)
        for (const Line& l : lines_) fits = fits && l.width <= boxW + 0.5f;
      if (fits) {
        size = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
  }
  // The last size tried need not be the one chosen, so characters and lines are made again before
  // Build reads them.
  Shape(s, size);
  BreakLines(limit, size, s, lines_);
  Build(s, size, out);
  // Natural size: the same characters without wrapping.
  float naturalW = 0;
  // Uses the size after best fit, and scratchLines_ so that the wrapped lines stay in lines_.
  const float naturalH = BreakLines(-1, size, s, scratchLines_);
  for (const Line& l : scratchLines_) naturalW = std::max(naturalW, l.width);
  out.preferredSize = Vector2(naturalW / scale, naturalH / scale);
}

// Measures at fontSize itself and builds no quads. It replaces the parsed and shaped characters
// but not lines_, so those match chars_ again only after the next Populate.
Vector2 TextGenerator::PreferredSize(std::string_view text, const TextGenerationSettings& s, float wrapWidth) {
  Parse(text, s);
  const float scale = SafeScale(s);
  Shape(s, s.fontSize);
  const float h = BreakLines(wrapWidth > 0 ? wrapWidth * scale : -1.0f, s.fontSize, s, scratchLines_);
  float w = 0;
  for (const Line& l : scratchLines_) w = std::max(w, l.width);
  return {w / scale, h / scale};
}

// Needs chars_, glyphs_ and lines_ from the same size. It places everything in pixels counted down
// from the box's top left and converts to pivot-relative units only when storing.
void TextGenerator::Build(const TextGenerationSettings& s, int fontSize, TextInfo& out) {
  const float scale = SafeScale(s);
  const float boxW = s.extents.x * scale, boxH = s.extents.y * scale;
  out.fontSizeUsed = fontSize;
  out.truncated = false;
  out.characters.resize(chars_.size());
  out.lines.clear();
  // Meshes are emptied rather than removed so their vectors keep their capacity; those past
  // meshCount are spares.
  for (int m = 0; m < out.meshCount; ++m) {
    TextMeshInfo& mesh = out.meshes[static_cast<std::size_t>(m)];
    mesh.page = nullptr;
    mesh.vertices.clear();
    mesh.uvs.clear();
    mesh.colors.clear();
  }
  out.meshCount = 0;

  std::size_t shown = lines_.size();
  // Whole lines are dropped from the first one that passes the bottom of the box, with half a
  // pixel of tolerance. A first line that is too tall leaves nothing shown.
  if (s.verticalOverflow == VerticalWrapMode::Truncate) {
    shown = 0;
    while (shown < lines_.size() && lines_[shown].baseline + lines_[shown].descender <= boxH + 0.5f) ++shown;
    out.truncated = shown < lines_.size();
  }
  // Only shown lines count, so the alignment places what remains after truncation. Text taller
  // than the box makes top negative for middle and lower anchors, and it then sticks out above.
  const float textH = shown ? lines_[shown - 1].baseline + lines_[shown - 1].descender : 0.0f;
  float top = 0;
  switch (s.alignment) {
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight:
      top = (boxH - textH) * 0.5f;
      break;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
      top = boxH - textH;
      break;
    default:
      break;
  }
  top = std::round(top);
  // For a 200-unit wide box with pivot 0.5, xMin is -100, and pixel 50 at a scale factor of 2
  // lands at -100 + 25 = -75.
  const float xMin = -s.pivot.x * s.extents.x;
  const float yMax = (1.0f - s.pivot.y) * s.extents.y;
  auto localX = [&](float px) { return xMin + px / scale; };
  auto localY = [&](float pyDown) { return yMax - pyDown / scale; };
  const Color32 labelColor(s.color);

  // Truncated characters get an entry too, keeping the index shared with chars_; their lineIndex
  // stays -1.
  for (std::size_t i = 0; i < chars_.size(); ++i) {
    TextCharacterInfo& ci = out.characters[i];
    const RichTextChar& rc = rich_.chars[i];
    const RichTextStyle& st = rich_.styles[rc.style];
    ci = TextCharacterInfo{};
    ci.character = rc.codepoint;
    ci.sourceIndex = static_cast<int>(rc.sourceIndex);
    ci.pointSize = chars_[i].pixelSize / scale;
    ci.advance = chars_[i].advance / scale;
    ci.color = st.hasColor ? st.color : labelColor;
    // An alpha tag replaces the alpha of whichever colour was chosen, the label's or a tag's.
    if (st.hasAlpha) ci.color.a = st.alpha;
  }

  for (std::size_t k = 0; k < shown; ++k) {
    const Line& l = lines_[k];
    float x = 0;
    switch (s.alignment) {
      case TextAnchor::UpperCenter:
      case TextAnchor::MiddleCenter:
      case TextAnchor::LowerCenter:
        x = (boxW - l.width) * 0.5f;
        break;
      case TextAnchor::UpperRight:
      case TextAnchor::MiddleRight:
      case TextAnchor::LowerRight:
        x = boxW - l.width;
        break;
      default:
        break;
    }
    x = std::round(x);
    const float baseline = std::round(top + l.baseline);
    TextLineInfo li;
    li.firstCharacterIndex = l.first;
    li.characterCount = l.count;
    li.width = l.width / scale;
    li.x = localX(x);
    li.baseline = localY(baseline);
    li.ascender = localY(baseline - l.ascender);
    li.descender = localY(baseline + l.descender);
    // The pen stays unrounded and each glyph is rounded on its own, so rounding errors do not add
    // up along the line.
    float pen = x;
    for (int i = l.first; i < l.first + l.count; ++i) {
      const Char& c = chars_[static_cast<std::size_t>(i)];
      TextCharacterInfo& ci = out.characters[static_cast<std::size_t>(i)];
      ci.lineIndex = static_cast<int>(k);
      ci.origin = localX(pen);
      ci.baseline = li.baseline;
      ci.ascender = li.ascender;
      ci.descender = li.descender;
      // A box of the advance by the line height, which spaces and other characters without a quad
      // keep.
      ci.bottomLeft = Vector2(ci.origin, li.descender);
      ci.topRight = Vector2(localX(pen + c.advance), li.ascender);
      for (int g = 0; g < c.glyphCount; ++g) {
        const Glyph& gl = glyphs_[static_cast<std::size_t>(c.firstGlyph + g)];
        const AtlasGlyph& ag = c.font->Glyph(c.pixelSize, c.style, c.slot, gl.index);
        // Nothing to draw for this glyph; the character's advance still moves the pen after the
        // loop.
        if (ag.page < 0) continue;
        GlyphAtlas& atlas = c.font->Atlas(c.pixelSize);
        const GlyphAtlas::Page* page = &atlas.GetPage(ag.page);
        // Each atlas page in use has one mesh, found by page pointer, and a spare mesh is taken
        // before the list grows.
        int mi = 0;
        while (mi < out.meshCount && out.meshes[static_cast<std::size_t>(mi)].page != page) ++mi;
        if (mi == out.meshCount) {
          if (out.meshes.size() <= static_cast<std::size_t>(mi)) out.meshes.emplace_back();
          out.meshes[static_cast<std::size_t>(mi)].page = page;
          ++out.meshCount;
        }
        TextMeshInfo& mesh = out.meshes[static_cast<std::size_t>(mi)];
        const float left = std::round(pen + gl.xOffset) + static_cast<float>(ag.left);
        // Pixels count downwards while offsets count upwards, hence the subtractions. With
        // baseline 30, top 12 and height 14 the quad runs from 18 to 32, two pixels below the
        // baseline.
        const float topPx = baseline - std::round(gl.yOffset) - static_cast<float>(ag.top);
        const Vector2 bl(localX(left), localY(topPx + static_cast<float>(ag.height)));
        const Vector2 tr(localX(left + static_cast<float>(ag.width)), localY(topPx));
        // The entry describes the first glyph's quad only; further glyphs of the character, such
        // as marks, add quads of their own after it.
        if (g == 0) {
          ci.isVisible = true;
          ci.meshIndex = mi;
          ci.vertexIndex = static_cast<int>(mesh.vertices.size());
          ci.bottomLeft = bl;
          ci.topRight = tr;
        }
        mesh.vertices.emplace_back(bl.x, bl.y, 0.0f);
        mesh.vertices.emplace_back(bl.x, tr.y, 0.0f);
        mesh.vertices.emplace_back(tr.x, tr.y, 0.0f);
        mesh.vertices.emplace_back(tr.x, bl.y, 0.0f);
        // The page width divides both axes, which takes pages to be square. A glyph at x 64, 16
        // wide, on a 1024 page spans u from 0.0625 to 0.078125.
        const float side = static_cast<float>(page->width);
        const float u0 = ag.x / side, u1 = (ag.x + ag.width) / side;
        const float v0 = ag.y / side, v1 = (ag.y + ag.height) / side;
        mesh.uvs.emplace_back(u0, v0);
        mesh.uvs.emplace_back(u0, v1);
        mesh.uvs.emplace_back(u1, v1);
        mesh.uvs.emplace_back(u1, v0);
        for (int q = 0; q < 4; ++q) mesh.colors.push_back(ci.color);
      }
      // Counts characters, not quads, so a letter with a separate mark adds one.
      if (ci.isVisible) ++li.visibleCharacterCount;
      pen += c.advance;
    }
    out.lines.push_back(li);
  }
}

}  // namespace engine
