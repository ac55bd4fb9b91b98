// The gallery scene as the game loads it: choosing a language in its drop-down rewrites every
// listening label, text and font family, in the next frame's layout.
#include <gtest/gtest.h>

#include <string>

#include "../../support/TempDir.h"
#include "app/GameRunner.h"
#include "app/GameSetup.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Dropdown.h"
#include "storage/FunctionHelper.h"
#include "storage/GameLanguageManager.h"
#include "ui/localization/GameLanguageTextController.h"

namespace {

using Veltor::NewUI::FunctionHelper;
using Veltor::NewUI::GameLanguageManager;
using Veltor::NewUI::Language;

// The language manager, the preferences and the world are process-wide state, so each test starts
// and ends by clearing them. The store lives in a temporary directory that is a member of the
// fixture, so it still exists when TearDown closes the preferences.
class GalleryLanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app::GameSetup::Install({true});
    engine::FrameLoop::ResetWorld();
    engine::Input::Reset();
    engine::Prefs::Open(store_.File("prefs.db"));
    // Stored before Reset and before the scene loads, so the run starts from language 0 and the
    // drop-down has a known value to show.
    engine::Prefs::SetInt("VELTOR:GAME_DEFAULT_LANGUAGE", 0);
    GameLanguageManager::Reset();
  }
  void TearDown() override {
    engine::FrameLoop::ResetWorld();
    GameLanguageManager::Reset();
    engine::Prefs::Close();
  }
  test_support::TempDir store_;
};

TEST_F(GalleryLanguageTest, DropDownChoiceRewritesEveryLabelInOneFrame) {
  app::RunOptions o;
  o.scene = "UiGallery";
  o.frames = 3;
  // The loaded scene stays in the world after Run returns; that is why its objects can be looked
  // up below and driven on with RunFrame.
  const app::RunResult r = app::GameRunner::Run(o);
  ASSERT_TRUE(r.loaded);
  auto* texts = engine::FindObjectOfType<Veltor::NewUI::GameLanguageTextController>();
  auto* dropdown = engine::GameObject::Find("LanguageDropdown")->GetComponent<engine::Dropdown>();
  ASSERT_TRUE(texts && dropdown);
  ASSERT_FALSE(texts->texts.empty());
  EXPECT_EQ(dropdown->Value(), 0);

  // The option index is the numeric value of the language, so the options have to stay in the
  // order of the enum.
  dropdown->SetValue(static_cast<int>(Language::zh_tw));
  engine::FrameLoop::RunFrame(1.0 / 60);
  EXPECT_EQ(GameLanguageManager::CurrentLanguage(), Language::zh_tw);
  for (const auto& entry : texts->texts) {
    SCOPED_TRACE(entry.key);
    ASSERT_TRUE(entry.text);
    const std::string expected = GameLanguageManager::GetText(entry.key);
    // GetText answers "null" for a key the dictionary lacks. Without this check a missing key
    // would pass, since the label and the expected text would both be "null".
    EXPECT_NE(expected, "null");
    EXPECT_EQ(entry.text->text, expected);
    EXPECT_EQ(entry.text->font, FunctionHelper::GetCurrentLanguageFont(Language::zh_tw, entry.style));
    // The line above compares with the same helper that picks the font; this one pins the family
    // itself, whatever style the entry has.
    EXPECT_TRUE(entry.text->font == FunctionHelper::TaiwanThin() ||
                entry.text->font == FunctionHelper::TaiwanMedium() || entry.text->font == FunctionHelper::TaiwanBold());
    // Shown labels are laid out again in that frame (a filled field hides its placeholder).
    if (entry.text->IsActiveAndEnabled()) {
      EXPECT_FALSE(entry.text->GetTextInfo().characters.empty());
    }
  }
}

}  // namespace
