/*
 * Turns a list of font families and a weight into drawable glyphs. A JSON document supplies the
 * list, the first use of a style resolves it to faces, a character picks a face slot, and slot
 * plus glyph index lead to a bitmap kept in the atlas of the wanted pixel size. A slot from
 * FaceFor is an index into the Faces list of the same style, so Glyph must be given that same
 * style. The caches fill on first use and take no lock.
 */
#include "engine/text/Font.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/data/JsonText.h"
#include "engine/text/FontLibrary.h"

namespace {
const engine::Logger kLog("Text");
}  // namespace

namespace engine {

Font::Font(std::string name, std::vector<std::string> families, int weight)
    : Asset(std::move(name)), families_(std::move(families)), weight_(weight) {}

void Font::Install() {
  static bool done = false;
  if (done) return;
  done = true;
  // Faces are opened through one cache that is not locked, so fonts load on the main thread.
  Resources::RegisterType<Font>(
      "Font", {".font.json"}, [](const std::filesystem::path& f) { return LoadFile(f); }, false);
}

std::shared_ptr<Font> Font::LoadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    kLog.ErrorF("Font document cannot be read: {}", file.string());
    return nullptr;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  nlohmann::json doc = engine::JsonText::ParseOrDiscarded(ss.str());
  // Logs the reason and yields a null pointer, so a failed check below can log and leave in one
  // statement.
  auto refuse = [&](std::string_view place) {
    kLog.ErrorF("Font document {} refused: {}", file.string(), place);
    return nullptr;
  };
  if (doc.is_discarded() || !doc.is_object()) return refuse("not a JSON object");
  auto families = doc.find("families");
  if (families == doc.end() || !families->is_array() || families->empty())
    return refuse("\"families\" must be a list of family names");
  std::vector<std::string> names;
  for (const auto& f : *families) {
    if (!f.is_string() || f.get<std::string>().empty()) return refuse("\"families\" holds a value that is not a name");
    names.push_back(f.get<std::string>());
  }
  int weight = 400;
  if (auto w = doc.find("weight"); w != doc.end()) {
    if (!w->is_number_integer() || w->get<int>() < 1 || w->get<int>() > 1000)
      return refuse("\"weight\" must be a whole number from 1 to 1000");
    weight = w->get<int>();
  }
  // An unknown key refuses the whole document, so a misspelled "wieght" is reported instead of
  // quietly leaving the weight at 400.
  for (const auto& [key, value] : doc.items()) {
    (void)value;
    if (key != "families" && key != "weight") return refuse(fmt::format("unknown field \"{}\"", key));
  }
  // Cuts at the first dot because the extension has two parts: "General_Bold.font.json" becomes
  // "General_Bold", where path::stem would keep ".font".
  std::string stem = file.filename().string();
  if (auto dot = stem.find('.'); dot != std::string::npos) stem.resize(dot);
  return std::make_shared<Font>(stem, std::move(names), weight);
}

std::shared_ptr<Font> Font::Named(std::string_view name) {
  // Weak entries let a font go once its last user drops it; an expired entry falls through and is
  // loaded again.
  static std::map<std::string, std::weak_ptr<Font>, std::less<>> known;
  static std::set<std::string, std::less<>> missing;
  if (auto it = known.find(name); it != known.end())
    if (auto f = it->second.lock()) return f;
  if (missing.count(name)) return nullptr;
  const std::string path = "Fonts/" + std::string(name);
  std::shared_ptr<Font> font;
  if (!Resources::Resolve(path, typeid(Font)).empty()) font = Resources::Load<Font>(path);
  if (!font) {
    kLog.WarningF("Font \"{}\" not found; the label's own font is used", name);
    // Remembered for the rest of the run, so a name that failed is neither looked up nor logged
    // again, even if its file appears later.
    missing.emplace(name);
    return nullptr;
  }
  known[std::string(name)] = font;
  return font;
}

std::shared_ptr<Font> Font::Default() {
  static std::shared_ptr<Font> font = [] {
    const std::string path = "Fonts/General_Regular";
    std::shared_ptr<Font> f;
    if (!Resources::Resolve(path, typeid(Font)).empty()) f = Resources::Load<Font>(path);
    if (!f) f = std::make_shared<Font>("Default", std::vector<std::string>{"Noto Sans", "Noto Sans CJK SC"}, 400);
    return f;
  }();
  return font;
}

const std::vector<Font::StyledFace>& Font::Faces(FontStyle style) {
  const auto s = static_cast<std::size_t>(style);
  if (!resolved_[s]) {
    // Set before matching, so a style for which no family gave a face stays empty and is not
    // searched for again.
    resolved_[s] = true;
    const bool bold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
    const bool italic = style == FontStyle::Italic || style == FontStyle::BoldAndItalic;
    // Bold raises the weight but never lowers it: a font of weight 500 asks for 700, one of 900
    // still asks for 900.
    const int weight = bold ? std::max(weight_, 700) : weight_;
    for (const std::string& family : families_) {
      StyledFace sf;
      sf.face = FontLibrary::Match(family, weight, italic);
      // A skipped family leaves no gap, so slots count the faces found and may differ from
      // positions in families_.
      if (!sf.face) continue;
      // A face well short of the asked weight, or upright when a slant was asked, is drawn that way.
      sf.synthBold = bold && sf.face->Weight() < 600;
      sf.synthItalic = italic && !sf.face->Italic();
      faces_[s].push_back(std::move(sf));
    }
  }
  return faces_[s];
}

int Font::FaceFor(char32_t codepoint, FontStyle style) {
  const auto& faces = Faces(style);
  if (faces.empty()) return -1;
  for (std::size_t i = 0; i < faces.size(); ++i)
    if (faces[i].face->GlyphIndex(codepoint) != 0) return static_cast<int>(i);
  return 0;
}

GlyphAtlas& Font::Atlas(int pixelSize) {
  auto& slot = atlases_[pixelSize];
  if (!slot) slot = std::make_unique<GlyphAtlas>(pixelSize);
  return *slot;
}

FontLineMetrics Font::Metrics(int pixelSize) {
  FontLineMetrics m;
  const auto& faces = Faces(FontStyle::Normal);
  // Without a face the line still gets a height: at 20 pixels, 16 above the baseline and 4 below.
  if (faces.empty()) {
    m.ascender = pixelSize * 0.8f;
    m.descender = pixelSize * 0.2f;
    return m;
  }
  const FontFace& f = *faces.front().face;
  const float scale = static_cast<float>(pixelSize) / static_cast<float>(f.UnitsPerEm());
  m.ascender = f.Ascender() * scale;
  m.descender = -f.Descender() * scale;
  m.lineGap = f.LineGap() * scale;
  return m;
}

const AtlasGlyph& Font::Glyph(int pixelSize, FontStyle style, int faceSlot, std::uint32_t glyph) {
  GlyphAtlas& atlas = Atlas(pixelSize);
  // Packs the glyph into bits 0 to 31, the slot into 32 to 39 and the style from 40 up. Pixel size
  // is left out because each size has its own atlas.
  const std::uint64_t key = static_cast<std::uint64_t>(glyph) | (static_cast<std::uint64_t>(faceSlot & 0xFF) << 32) |
                            (static_cast<std::uint64_t>(style) << 40);
  if (const AtlasGlyph* g = atlas.Find(key)) return *g;
  const auto& faces = Faces(style);
  // An emptied bitmap makes Add store an entry with page -1. A slot outside the list, such as -1
  // from FaceFor, or a glyph that fails to rasterise is thus cached as nothing to draw and not
  // tried again.
  scratch_.width = scratch_.height = 0;
  if (faceSlot >= 0 && faceSlot < static_cast<int>(faces.size())) {
    const StyledFace& sf = faces[static_cast<std::size_t>(faceSlot)];
    sf.face->Rasterize(glyph, pixelSize, sf.synthBold, sf.synthItalic, scratch_);
  }
  return atlas.Add(key, scratch_);
}

}  // namespace engine
