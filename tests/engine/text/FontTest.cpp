/*
 * Checks how fonts are found, loaded and put together. FontLibrary turns a family, weight and
 * slant into an installed face, and a Font holds a list of such faces for each style, from which a
 * character picks its slot. The tests work on real fonts, so the Noto Sans and Noto Sans CJK
 * families have to be installed, and the game's own font documents are read from the assets
 * folder. Font::Install and Resources::SetRoot have to run before a font is loaded by name.
 * FontLibrary remembers what it has matched and reported, so the tests that count its messages
 * clear it first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/RichTextParser.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// One sample line per language the game ships.
constexpr const char* Samples[] = {
    "The quick brown fox jumps over the lazy dog",
    "\xE5\xBF\xAB\xE9\x80\x9F\xE7\x9A\x84\xE6\xA3\x95\xE8\x89\xB2\xE7\x8B\x90\xE7\x8B\xB8\xEF\xBC\x8C\xE8\xB7\xB3\xE8"
    "\xBF\x87\xE6\x87\x92\xE7\x8B\x97\xE3\x80\x82",  // 快速的棕色狐狸，跳过懒狗。
    "\xE6\x95\x8F\xE6\x8D\xB7\xE7\x9A\x84\xE6\xA3\x95\xE8\x89\xB2\xE7\x8B\x90\xE7\x8B\xB8\xE8\xB7\xB3\xE9\x81\x8E\xE6"
    "\x87\xB6\xE7\x8B\x97",  // 敏捷的棕色狐狸跳過懶狗
    "Ti\xE1\xBA\xBFng Vi\xE1\xBB\x87t: \xE1\xBB\x9F \xE1\xBB\xAF \xE1\xBA\xB7 \xE1\xBA\xAC",  // Tiếng Việt: ở ữ ặ Ậ
    "Selamat datang di permainan",
    "\xD0\xA3\xD0\xBA\xD1\x80\xD0\xB0\xD1\x97\xD0\xBD\xD1\x81\xD1\x8C\xD0\xBA\xD0\xB0 \xD2\x91\xD0\xB0\xD0\xBD\xD0\xBE"
    "\xD0\xBA",  // Українська ґанок
};

// A missing font does not make Match fail, since it serves a substitute. Family and weight are
// therefore compared as well as the pointer.
TEST(FontLibrary, FindsTheNotoFamiliesThroughFontconfig) {
  struct Case {
    const char* family;
    int weight;
  } cases[] = {{"Noto Sans", 400},        {"Noto Sans", 700},        {"Noto Sans CJK SC", 400},
               {"Noto Sans CJK SC", 700}, {"Noto Sans CJK TC", 400}, {"Noto Sans CJK TC", 700}};
  for (const Case& c : cases) {
    auto face = FontLibrary::Match(c.family, c.weight, false);
    ASSERT_TRUE(face) << c.family;
    EXPECT_EQ(face->Family(), c.family);
    EXPECT_EQ(face->Weight(), c.weight) << c.family;
  }
}

TEST(FontLibrary, AMissingWeightIsLoggedOnceAndTheNearestServes) {
  // Without this, an earlier match of the same family and weight could have used up the one
  // message before the capture began.
  FontLibrary::Clear();
  LogCapture log;
  auto a = FontLibrary::Match("Noto Sans CJK SC", 500, false);
  auto b = FontLibrary::Match("Noto Sans CJK SC", 500, false);
  ASSERT_TRUE(a);
  // Both calls give the same face object, so the substitute is kept and not loaded again.
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->Family(), "Noto Sans CJK SC");
  EXPECT_EQ(a->Weight(), 400);  // regular is nearer to medium than bold is
  EXPECT_EQ(log.CountOf("[Text] Font Noto Sans CJK SC 500 is not installed; using Noto Sans CJK SC 400"), 1);
  // A substitute from the same family is no warning, unlike a missing family in the next test.
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST(FontLibrary, AMissingFamilyIsAWarningOnceAndSomeFontServes) {
  FontLibrary::Clear();
  LogCapture log;
  auto a = FontLibrary::Match("No Such Family Anywhere", 400, false);
  // The result is not needed; the second call shows that the warning is not repeated.
  FontLibrary::Match("No Such Family Anywhere", 400, false);
  ASSERT_TRUE(a);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.ContainsSubstring("[Text] Font No Such Family Anywhere 400 is not installed; using "));
}

// Registers the font type with Resources and points it at the game's assets, so that
// "Fonts/General_Bold" and the like can be loaded.
class FontTable : public ::testing::Test {
 protected:
  void SetUp() override {
    Font::Install();
    Resources::SetRoot(LINEGAME_SOURCE_DIR "/assets");
  }
};

TEST_F(FontTable, EveryGameFontCoversTheSixLanguages) {
  const char* names[] = {"General_Regular",        "General_Medium",        "General_Bold",
                         "General_Taiwan_Regular", "General_Taiwan_Medium", "General_Taiwan_Bold"};
  for (const char* name : names) {
    auto font = Resources::Load<Font>(std::string("Fonts/") + name);
    ASSERT_TRUE(font) << name;
    for (const char* sample : Samples) {
      RichText chars;
      // With rich text off the parser serves as a plain UTF-8 decoder, and the size of 20 has no
      // effect on the code points.
      RichTextParser::Parse(sample, false, 20, chars);
      for (const RichTextChar& c : chars.chars) {
        const char32_t cp = c.codepoint;
        if (cp == ' ') continue;
        // FaceFor gives an index into the list that Faces returns for the same style, so both
        // calls have to be given the same one.
        const int slot = font->FaceFor(cp, FontStyle::Normal);
        ASSERT_GE(slot, 0);
        // Glyph index 0 is the font's "missing glyph", so having a slot is not yet proof that the
        // character can be drawn.
        EXPECT_NE(font->Faces(FontStyle::Normal)[slot].face->GlyphIndex(cp), 0u)
            << name << " lacks U+" << std::hex << static_cast<unsigned>(cp);
      }
    }
  }
}

// Both regions share one code point for this character, so only the order of families in each font
// decides which form is drawn.
TEST_F(FontTable, TraditionalAndSimplifiedFamiliesDiffer) {
  auto sc = Resources::Load<Font>("Fonts/General_Bold");
  auto tc = Resources::Load<Font>("Fonts/General_Taiwan_Bold");
  ASSERT_TRUE(sc && tc);
  const char32_t han = U'\u9AA8';  // drawn differently in the two regions
  const auto& scFace = *sc->Faces(FontStyle::Normal)[sc->FaceFor(han, FontStyle::Normal)].face;
  const auto& tcFace = *tc->Faces(FontStyle::Normal)[tc->FaceFor(han, FontStyle::Normal)].face;
  EXPECT_EQ(scFace.Family(), "Noto Sans CJK SC");
  EXPECT_EQ(tcFace.Family(), "Noto Sans CJK TC");
  EXPECT_EQ(scFace.Weight(), 700);
  // Latin text takes the Latin face first.
  EXPECT_EQ(sc->Faces(FontStyle::Normal)[sc->FaceFor(U'A', FontStyle::Normal)].face->Family(), "Noto Sans");
}

TEST_F(FontTable, BoldAndItalicUseRealFacesWhereInstalledAndSynthesiseTheRest) {
  auto font = Resources::Load<Font>("Fonts/General_Regular");
  ASSERT_TRUE(font);
  const auto& bold = font->Faces(FontStyle::Bold);
  // Slot 0 is the Latin face and slot 1 the CJK face; each slot has its own flags for bold and
  // italic made by synthesis.
  ASSERT_EQ(bold.size(), 2u);
  // Weight 700 with no synthetic bold means a real bold face was found, not a regular one
  // thickened.
  EXPECT_EQ(bold[0].face->Weight(), 700);
  EXPECT_FALSE(bold[0].synthBold);
  const auto& italic = font->Faces(FontStyle::Italic);
  EXPECT_TRUE(italic[0].face->Italic());
  EXPECT_FALSE(italic[0].synthItalic);
  EXPECT_TRUE(italic[1].synthItalic);  // CJK has no italic face
}

TEST(FontDocument, UnusableDocumentsAreRefusedWithTheFileAndThePlace) {
  const fs::path dir = fs::temp_directory_path() / "linegame_font_docs";
  fs::create_directories(dir);
  struct Case {
    const char* body;
    const char* place;
  } cases[] = {
      {"not json", "not a JSON object"},
      {"{}", "\"families\" must be a list of family names"},
      {"{\"families\": []}", "\"families\" must be a list of family names"},
      {"{\"families\": [3]}", "\"families\" holds a value that is not a name"},
      {"{\"families\": [\"Noto Sans\"], \"weight\": \"bold\"}", "\"weight\" must be a whole number from 1 to 1000"},
      {"{\"families\": [\"Noto Sans\"], \"size\": 3}", "unknown field \"size\""},
  };
  for (const Case& c : cases) {
    const fs::path file = dir / "Bad.font.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // LoadFile reads it. Each case overwrites the same file.
    std::ofstream(file) << c.body;
    LogCapture log;
    EXPECT_FALSE(Font::LoadFile(file)) << c.body;
    // The message has to carry the full path and the exact reason, so that the document can be
    // found and mended.
    EXPECT_TRUE(log.Contains("[Text] Font document " + file.string() + " refused: " + c.place)) << c.body;
  }
  const fs::path good = dir / "Good.font.json";
  std::ofstream(good) << "{\"families\": [\"Noto Sans\"], \"weight\": 700}";
  auto font = Font::LoadFile(good);
  ASSERT_TRUE(font);
  // The name comes from the file name without ".font.json".
  EXPECT_EQ(font->Name(), "Good");
  EXPECT_EQ(font->Weight(), 700);
}

TEST(FontNamed, AMissingFontIsLoggedOnce) {
  Font::Install();
  Resources::SetRoot(LINEGAME_SOURCE_DIR "/assets");
  LogCapture log;
  // A missing name gives null, and the second lookup adds no further message.
  EXPECT_FALSE(Font::Named("NoSuchFont-SDF"));
  EXPECT_FALSE(Font::Named("NoSuchFont-SDF"));
  EXPECT_EQ(log.CountOf("[Text] Font \"NoSuchFont-SDF\" not found; the label's own font is used"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  // Named takes the bare name, without the "Fonts/" that Resources::Load needs.
  EXPECT_TRUE(Font::Named("General_Bold"));
}

}  // namespace
}  // namespace engine
