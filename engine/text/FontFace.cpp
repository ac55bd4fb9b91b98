/*
 * Opens a font file twice, as a FreeType face that draws glyphs and as a HarfBuzz font that shapes
 * text, and keeps both until destruction. Both use the same file and face index, so the glyph
 * numbers ShapeWord returns can be passed to Rasterize. Shaping works in font units and its
 * results serve any pixel size, while rasterising sets the size on the shared face at each call.
 * ShapeWord also reuses one buffer and one scratch vector, so calls on a face must not overlap.
 */
#include "engine/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <cstring>

#include "FreeTypeLibrary.h"
#include "engine/core/Log.h"

namespace {
const engine::Logger kLog("Text");
}  // namespace

namespace engine {

std::shared_ptr<FontFace> FontFace::Open(const std::filesystem::path& file, int index) {
  FT_Face face = nullptr;
  if (FT_New_Face(FreeTypeLibrary(), file.c_str(), index, &face) != 0 || !face) {
    kLog.ErrorF("Font file cannot be read: {} (face {})", file.string(), index);
    return nullptr;
  }
  if (!FT_IS_SCALABLE(face)) {
    kLog.ErrorF("Font file has no outlines: {} (face {})", file.string(), index);
    FT_Done_Face(face);
    return nullptr;
  }
  // Each HarfBuzz object holds a reference to the one it was made from, so the local references
  // are dropped at once and destroying the font later releases the whole chain.
  hb_blob_t* blob = hb_blob_create_from_file(file.c_str());
  hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(index));
  hb_blob_destroy(blob);
  hb_font_t* font = hb_font_create(hbFace);
  hb_face_destroy(hbFace);

  // The constructor is private, which make_shared cannot reach.
  std::shared_ptr<FontFace> f(new FontFace());
  f->file_ = file;
  f->index_ = index;
  f->face_ = face;
  f->shaper_ = font;
  f->family_ = face->family_name ? face->family_name : "";
  f->styleName_ = face->style_name ? face->style_name : "";
  // Never zero, because Font::Metrics divides by it.
  f->unitsPerEm_ = face->units_per_EM ? face->units_per_EM : 1000;
  hb_font_set_scale(font, f->unitsPerEm_, f->unitsPerEm_);
  f->ascender_ = face->ascender;
  f->descender_ = face->descender;
  // The descender is negative here: height 1200, ascender 900 and descender -200 leave a gap of
  // 100. A height below that sum gives 0.
  f->lineGap_ = std::max(0, face->height - (face->ascender - face->descender));
  f->italic_ = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
  // The bold flag only gives a rough weight; the OS/2 table, when there is one, replaces it with
  // the real class. FreeType marks a missing table with version 0xFFFF.
  f->weight_ = (face->style_flags & FT_STYLE_FLAG_BOLD) ? 700 : 400;
  if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 && os2->version != 0xFFFF)
    f->weight_ = os2->usWeightClass;
  return f;
}

FontFace::~FontFace() {
  if (buffer_) hb_buffer_destroy(buffer_);
  if (shaper_) hb_font_destroy(shaper_);
  if (face_) FT_Done_Face(face_);
}

std::span<const ShapedGlyph> FontFace::ShapeWord(std::u32string_view word) {
  // Enough for every word a label shows; past it the cache starts again.
  constexpr std::size_t MaxWords = 20000;
  // Longer pieces are shaped afresh on every call, which keeps rarely repeated text out of the
  // cache.
  constexpr std::size_t MaxCachedLength = 32;
  if (auto it = words_.find(word); it != words_.end()) return it->second;
  if (!buffer_) buffer_ = hb_buffer_create();
  hb_buffer_clear_contents(buffer_);
  hb_buffer_set_cluster_level(buffer_, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
  hb_buffer_add_utf32(buffer_, reinterpret_cast<const std::uint32_t*>(word.data()), static_cast<int>(word.size()), 0,
                      static_cast<int>(word.size()));
  // Fills in script and language from the text. The direction is set afterwards so that it
  // overrides a right-to-left guess.
  hb_buffer_guess_segment_properties(buffer_);
  hb_buffer_set_direction(buffer_, HB_DIRECTION_LTR);
  // Ligatures would merge characters that are animated one by one.
  static const hb_feature_t features[] = {
      {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
      {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
  };
  hb_shape(shaper_, buffer_, features, 2);
  unsigned int len = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &len);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, &len);
  scratch_.resize(len);
  for (unsigned int g = 0; g < len; ++g)
    scratch_[g] = ShapedGlyph{info[g].codepoint, pos[g].x_advance, pos[g].x_offset, pos[g].y_offset, info[g].cluster};
  // The returned span points into scratch_, which the next word that misses the cache overwrites.
  if (word.size() > MaxCachedLength) return scratch_;
  // Clearing frees the vectors behind earlier spans, which is why a caller may not keep a span
  // across calls.
  if (words_.size() >= MaxWords) words_.clear();
  return words_.emplace(std::u32string(word), scratch_).first->second;
}

std::uint32_t FontFace::GlyphIndex(char32_t codepoint) const {
  return FT_Get_Char_Index(face_, codepoint);
}

bool FontFace::Rasterize(std::uint32_t glyph, int pixelSize, bool emboldenSynth, bool slantSynth,
                         GlyphBitmap& out) const {
  out.width = out.height = out.left = out.top = 0;
  out.pixels.clear();
  // Set on every call because atlases of different sizes draw from this same face.
  if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(std::max(1, pixelSize))) != 0) return false;
  if (FT_Load_Glyph(face_, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return false;
  FT_GlyphSlot slot = face_->glyph;
  if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    // Both effects change the outline, so they must come before FT_Render_Glyph. The shear moves a
    // point right by about 0.21 of its height: 100 units up, 21 units across.
    if (slantSynth) {
      // About 12 degrees, the usual lean of an oblique.
      FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};
      FT_Outline_Transform(&slot->outline, &shear);
    }
    // The strength is in 1/64 pixel and applies to the width only: at 48 pixels 48 * 64 / 24 =
    // 128, or 2 pixels. Advances from ShapeWord do not include it.
    if (emboldenSynth) FT_Outline_EmboldenXY(&slot->outline, pixelSize * 64 / 24, 0);
  }
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_LIGHT) != 0) return false;
  const FT_Bitmap& bm = slot->bitmap;
  out.width = static_cast<int>(bm.width);
  out.height = static_cast<int>(bm.rows);
  out.left = slot->bitmap_left;
  out.top = slot->bitmap_top;
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
  for (int row = 0; row < out.height; ++row) {
    // Source rows can be padded, so they are stepped by pitch, while the output is packed at
    // exactly width bytes a row.
    const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(row) * bm.pitch;
    if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
      std::memcpy(&out.pixels[static_cast<std::size_t>(row) * out.width], src, out.width);
    } else if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
      // Eight pixels share a byte, leftmost in the top bit: x = 10 reads byte 1 with mask 0x20.
      for (int x = 0; x < out.width; ++x)
        out.pixels[static_cast<std::size_t>(row) * out.width + x] = (src[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
    }
  }
  return true;
}

}  // namespace engine
