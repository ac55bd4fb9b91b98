/*
 * Answers a request for family, weight and slant with an open face, asking fontconfig for the
 * nearest installed match. Results are cached twice, by request and by file with face index, so
 * different requests that end at the same file share one FontFace. Failed requests are cached too,
 * which keeps each outcome to one log message until Clear.
 */
#include "engine/text/FontLibrary.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <tuple>

#include "engine/core/Log.h"

namespace {
const engine::Logger kLog("Text");
}  // namespace

namespace engine {
namespace {

struct Cache {
  std::map<std::tuple<std::string, int, bool>, std::shared_ptr<FontFace>> matches;
  std::map<std::pair<std::string, int>, std::shared_ptr<FontFace>> faces;
};

Cache& C() {
  static Cache cache;
  return cache;
}

// Folds ASCII letters only; other bytes, including those of UTF-8 sequences, stay as they are.
std::string Lowered(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string Describe(std::string_view family, int weight, bool italic) {
  return fmt::format("{} {}{}", family, weight, italic ? " italic" : "");
}

}  // namespace

std::shared_ptr<FontFace> FontLibrary::Match(std::string_view family, int weight, bool italic) {
  auto key = std::make_tuple(std::string(family), weight, italic);
  if (auto it = C().matches.find(key); it != C().matches.end()) return it->second;

  // Released at exit, so leak checks see fontconfig's own allocations go.
  struct Config {
    FcConfig* config = FcInitLoadConfigAndFonts();
    ~Config() { FcConfigDestroy(config); }
  };
  static Config holder;
  FcConfig* config = holder.config;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(std::string(family).c_str()));
  // Fontconfig has its own weight scale, on which OpenType 400 is 80 and 700 is 200, so the value
  // must be converted.
  FcPatternAddInteger(pattern, FC_WEIGHT, static_cast<int>(FcWeightFromOpenTypeDouble(weight)));
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Both substitutions have to run before FcFontMatch: the first applies the configured aliases
  // and rules, the second fills in properties the request left open.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);

  std::shared_ptr<FontFace> face;
  if (match) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      // The file string belongs to the match pattern, so it is copied before that pattern is
      // destroyed.
      const std::pair<std::string, int> faceKey(reinterpret_cast<const char*>(file), index);
      auto& slot = C().faces[faceKey];
      // A face that failed to open leaves an empty slot, so another request leading to this file
      // tries again.
      if (!slot) slot = FontFace::Open(faceKey.first, index);
      face = slot;
    }
    FcPatternDestroy(match);
  }
  if (!face) {
    kLog.ErrorF("No installed font can stand in for {}", Describe(family, weight, italic));
  } else {
    // Fontconfig nearly always offers something, so the family name is compared to tell a real
    // substitution, which is a warning, from a mere difference in weight or slant.
    const bool sameFamily = Lowered(face->Family()) == Lowered(family);
    if (!sameFamily) {
      kLog.WarningF("Font {} is not installed; using {}", Describe(family, weight, italic),
                    Describe(face->Family(), face->Weight(), face->Italic()));
    } else if (face->Weight() != weight || face->Italic() != italic) {
      // An expected gap (a weight the packages do not ship): the nearest weight serves.
      kLog.InfoF("Font {} is not installed; using {}", Describe(family, weight, italic),
                 Describe(face->Family(), face->Weight(), face->Italic()));
    }
  }
  C().matches[key] = face;
  return face;
}

// Drops only the cache's references; a Font that has already resolved its faces keeps them alive
// and goes on using them.
void FontLibrary::Clear() {
  C().matches.clear();
  C().faces.clear();
}

}  // namespace engine
