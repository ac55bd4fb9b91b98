/*
 * Checks that each font accessor loads its own resource, keeps the result and reports a failure
 * once. The tests run once per row of kFonts and put font documents into a scratch asset folder
 * that the accessor then loads from. An accessor remembers its outcome, whether a font or none, so
 * a new round needs the scratch assets closed and opened again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../support/ScratchAssets.h"
#include "engine/core/Log.h"
#include "engine/text/Font.h"
#include "storage/FunctionHelper.h"

namespace {

using Helper = Veltor::NewUI::FunctionHelper;

struct FontCase {
  const char* label;
  std::shared_ptr<engine::Font> (*accessor)();
  const char* resource;
  int weight;
};

const FontCase kFonts[] = {
    {"GeneralThin", &Helper::GeneralThin, "Fonts/General_Regular", 400},
    {"GeneralMedium", &Helper::GeneralMedium, "Fonts/General_Medium", 500},
    {"GeneralBold", &Helper::GeneralBold, "Fonts/General_Bold", 700},
    {"TaiwanThin", &Helper::TaiwanThin, "Fonts/General_Taiwan_Regular", 300},
    {"TaiwanMedium", &Helper::TaiwanMedium, "Fonts/General_Taiwan_Medium", 600},
    {"TaiwanBold", &Helper::TaiwanBold, "Fonts/General_Taiwan_Bold", 800},
};

class FontAccessorsTest : public ::testing::TestWithParam<FontCase> {
 protected:
  void TearDown() override { assets_.Close(); }
  void OpenAssets(const std::string& name) {
    // The name joins the case and the label, so no two rounds share a folder.
    assets_.Open(std::string("font_accessors_") + name + "_" + GetParam().label, {"Fonts"});
  }
  std::filesystem::path FontFile() const { return assets_.Dir() / (std::string(GetParam().resource) + ".font.json"); }

  test_support::ScratchAssets assets_;
};

// Each weight is distinct, so an accessor wired to a sibling's resource name shows at once.
TEST_P(FontAccessorsTest, LoadsItsOwnResourceOnceAndKeepsIt) {
  OpenAssets("found");
  // Writes the documents of all rows, so an accessor that asks for the wrong resource gets a font
  // with the wrong weight instead of none.
  for (const FontCase& other : kFonts)
    assets_.Write(std::string(other.resource) + ".font.json",
                  "{\"families\": [\"Noto Sans\"], \"weight\": " + std::to_string(other.weight) + "}");

  const std::shared_ptr<engine::Font> first = GetParam().accessor();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Weight(), GetParam().weight);

  // Kept: neither a dropped resource cache nor a removed file reloads it.
  engine::Resources::ClearCache();
  std::filesystem::remove(FontFile());
  // Compares pointers: it must be the same object, not an equal font loaded again.
  EXPECT_EQ(GetParam().accessor(), first);
}

TEST_P(FontAccessorsTest, UnloadableFontIsLoggedOnceAndYieldsNone) {
  struct Broken {
    const char* name;
    const char* document;  // none: the file is missing
  };
  // Three ways to fail: no file, valid JSON with a member that is not accepted, and JSON that
  // breaks off.
  for (const Broken& broken :
       {Broken{"missing", nullptr}, Broken{"refused", "{\"families\": [\"Noto Sans\"], \"size\": 3}"},
        Broken{"garbled", "{\"families\": "}}) {
    SCOPED_TRACE(broken.name);
    OpenAssets(broken.name);
    if (broken.document) assets_.Write(std::string(GetParam().resource) + ".font.json", broken.document);

    engine::LogCapture capture;
    EXPECT_EQ(GetParam().accessor(), nullptr);
    // The second call must return none again without adding a second log line.
    EXPECT_EQ(GetParam().accessor(), nullptr);
    const std::string line =
        std::string("Font \"") + GetParam().resource + "\" could not be loaded; texts asking for it keep their font.";
    EXPECT_EQ(capture.CountOf(line), 1);
    // Ends the round before the next OpenAssets. TearDown closes once more after the last round,
    // so Close has to bear being called twice.
    assets_.Close();
  }
}

// The label becomes part of the test name, so it must be unique and use only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Fonts, FontAccessorsTest, ::testing::ValuesIn(kFonts),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
