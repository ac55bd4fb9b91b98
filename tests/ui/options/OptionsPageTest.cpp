// The options page as a player meets it: its first start on a fresh store, its restoring of stored
// values, and every control acting at once and being stored, driven through clicks on the real page.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "OptionsFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "storage/FunctionHelper.h"
#include "storage/settings/GameDisplay.h"
#include "ui/options/GameMusicDelay.h"
#include "ui/options/GameResolution.h"
#include "ui/options/OptionsPage.h"

namespace options_test {
namespace {

using engine::Prefs;
using engine::QualitySettings;
using Veltor::NewUI::FunctionHelper;
namespace PrefKeys = Veltor::NewUI::PrefKeys;

// Filters by text alone, so a captured line of any level counts, and keeps the order of logging.
// An empty result is what the tests use to show that no key was missing.
std::vector<std::string> InfoLinesContaining(const engine::LogCapture& cap, const std::string& part) {
  std::vector<std::string> out;
  for (const auto& line : cap.Lines())
    if (line.text.find(part) != std::string::npos) out.push_back(line.text);
  return out;
}

// The capture exists before the page opens, because the settings write their defaults and log them
// while starting. The same capture then watches a second start over the same store, which must
// find what the first one wrote.
TEST_F(OptionsFixture, FirstStartWritesEveryDefaultOnceWithItsLineInOrder) {
  engine::LogCapture cap;
  OpenPage();
  const std::vector<std::string> expected = {
      "Anti-aliasing key doesn't exist. Current platform: Mobile. Initialized as disabled.",
      "Shadow key doesn't exist. Current platform: Mobile. Initialized as disabled.",
      "Post processing key doesn't exist. Current platform: Mobile. Initialized as disabled.",
      "Quality key doesn't exist. Current platform: Mobile. Initialized as high.",
      "Volume key doesn't exist. Initialized as 100%.",
      "Delay key doesn't exist. Initialized as 0.00s.",
      "Line color highlight key doesn't exist. Initialized as disabled.",
      "Percentage display key doesn't exist. Initialized as enabled.",
  };
  // Whole vectors are compared, so a line that is missing, repeated or out of order fails as
  // surely as one with the wrong words.
  EXPECT_EQ(InfoLinesContaining(cap, "doesn't exist"), expected);
  EXPECT_EQ(InfoLinesContaining(cap, "largest quality level"),
            std::vector<std::string>{"Current largest quality level: 3."});

  // One row of the expected store. The value is a double so that int and float settings can share
  // a table; the kind says which getter reads it back.
  struct Stored {
    std::string key;
    engine::PrefKind kind;
    double value;
  };
  // The keys are spelled out instead of taken from PrefKeys, which pins the names under which
  // players' values are kept. On/off options written as booleans carry an extra prefix and are
  // stored as the ints 0 and 1.
  const Stored stored[] = {
      {"VELTOR:GAME_VIDEO_QUALITY", engine::PrefKind::Int, 2},
      {"VELTOR:GAME_ANTIALIASING", engine::PrefKind::Int, 0},
      {"VELTOR:GAME_SHADOW", engine::PrefKind::Int, 0},
      {"VELTOR_GAME_BOOL_VELTOR:GAME_POST_PROCESSING", engine::PrefKind::Int, 0},
      {"VELTOR:GAME_VOLUME", engine::PrefKind::Float, 1},
      {"VELTOR:GAME_MUSIC_DELAY", engine::PrefKind::Float, 0},
      {"VELTOR_GAME_BOOL_VELTOR:GAME_LINE_COLOR_HIGHLIGHT", engine::PrefKind::Int, 0},
      {"VELTOR_GAME_BOOL_VELTOR:GAME_DISPLAY_PERCENTAGES", engine::PrefKind::Int, 1},
  };
  for (const Stored& s : stored) {
    SCOPED_TRACE(s.key);
    // The kind is asserted first because it picks the getter on the next line. All the expected
    // values are small whole numbers, so they compare exactly even after passing through float.
    ASSERT_EQ(Prefs::KindOf(s.key), s.kind);
    EXPECT_EQ(s.kind == engine::PrefKind::Int ? Prefs::GetInt(s.key) : Prefs::GetFloat(s.key), s.value);
  }
  EXPECT_EQ(TextAt("GraphicsCard/Quality/Value"), "High");
  EXPECT_EQ(TextAt("GraphicsCard/AntiAliasing/Value"), "Off");
  EXPECT_EQ(TextAt("SoundCard/Volume/Value"), "100%");
  EXPECT_EQ(TextAt("SoundCard/MusicDelay/Value"), "0.00s");
  EXPECT_FALSE(Shown("GraphicsCard/Shadows/Switch/On"));
  EXPECT_TRUE(Shown("GraphicsCard/Percentages/Switch/On"));
  // The defaults are in effect, not only stored: high quality without its own anti-aliasing and shadows.
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  EXPECT_EQ(QualitySettings::AntiAliasing(), 0);
  EXPECT_EQ(QualitySettings::Shadows(), engine::ShadowQuality::Disable);

  // A second start finds every key.
  engine::FrameLoop::ResetWorld();
  // Without this the first start's lines would still be in the capture and the check below would
  // fail.
  cap.Clear();
  OpenPage();
  EXPECT_TRUE(InfoLinesContaining(cap, "doesn't exist").empty());
}

// Every stored value here differs from its default (quality 1 against 2, volume 0.555 against 1,
// percentages off against on), so a page that ignored the store could not pass. The values must be
// written before the page opens, since it reads them as it starts.
TEST_F(OptionsFixture, StoredValuesAreShownAndPutIntoEffect) {
  FunctionHelper::SetPreference(PrefKeys::GameVideoQuality, 1);
  FunctionHelper::SetPreference(PrefKeys::GameAntiAliasing, 3);
  FunctionHelper::SetPreference(PrefKeys::GameShadow, 1);
  FunctionHelper::SetPreference(PrefKeys::GamePostProcessing, true);
  // Chosen to fall between two whole percents: the label shows 55%, not 56%, while the output
  // volume below keeps the full 0.555.
  FunctionHelper::SetPreference(PrefKeys::GameVolume, 0.555f);
  // 0.125 is exact in binary and lies halfway between two hundredths; the label is expected to
  // read 0.12, not 0.13.
  FunctionHelper::SetPreference(PrefKeys::GameMusicDelay, 0.125f);
  FunctionHelper::SetPreference(PrefKeys::GameLineColorHighlight, true);
  FunctionHelper::SetPreference(PrefKeys::GameDisplayPercentages, false);
  engine::LogCapture cap;
  OpenPage();
  EXPECT_TRUE(InfoLinesContaining(cap, "doesn't exist").empty());

  EXPECT_EQ(TextAt("GraphicsCard/Quality/Value"), "Medium");
  // The store holds a level, not a sample count: levels 0, 1, 2 and 3 stand for off, 2x, 4x and
  // 8x. The stored 3 therefore shows as 8x MSAA and reaches the quality settings as 8.
  EXPECT_EQ(TextAt("GraphicsCard/AntiAliasing/Value"), "8x MSAA");
  EXPECT_EQ(TextAt("SoundCard/Volume/Value"), "55%");
  EXPECT_EQ(TextAt("SoundCard/MusicDelay/Value"), "0.12s");
  for (const char* on : {"GraphicsCard/Shadows", "GraphicsCard/PostProcessing", "GraphicsCard/LineHighlight"})
    EXPECT_TRUE(Shown(std::string(on) + "/Switch/On")) << on;
  EXPECT_FALSE(Shown("GraphicsCard/Percentages/Switch/On"));

  // Medium quality's own anti-aliasing (2x) and shadows give way to the player's.
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  EXPECT_EQ(QualitySettings::AntiAliasing(), 8);
  EXPECT_EQ(QualitySettings::Shadows(), engine::ShadowQuality::All);
  EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0.555f);
  using Veltor::NewUI::GameQualityController;
  EXPECT_TRUE(GameQualityController::CurrentPostProcessing);
  EXPECT_TRUE(Veltor::NewUI::GameHighlightLineColor::CurrentColorToggle);
  EXPECT_FALSE(Veltor::NewUI::GamePercentageDisplay::CurrentPercentageToggle);
  // Showing a value rounded stores nothing: only the player's steps do.
  EXPECT_FLOAT_EQ(Prefs::GetFloat("VELTOR:GAME_MUSIC_DELAY"), 0.125f);
}

// One click on a control: what it puts into effect and what it stores.
struct ClickCase {
  // Names the case in the trace of a failure.
  const char* name;
  // Path of the element to click, below the page's content root, as Click expects it.
  const char* control;
  // The checks are functions, not values, because the table is built before the page opens and
  // they have to look at the state after the click.
  std::function<bool()> inEffect;
  std::function<bool()> stored;
};

// All the clicks land on one open page over a fresh store, and each control is clicked once. Every
// case thus starts from its own default: quality goes from 2 to 3, anti-aliasing from level 0 to
// 1, and the percentages, on by default, go off.
TEST_F(OptionsFixture, EveryControlActsAndIsStoredAtOnce) {
  const ClickCase cases[] = {
      {"quality up", "GraphicsCard/Quality/Increase", [] { return QualitySettings::GetQualityLevel() == 3; },
       [] { return Prefs::GetInt("VELTOR:GAME_VIDEO_QUALITY") == 3; }},
      {"anti-aliasing up", "GraphicsCard/AntiAliasing/Increase", [] { return QualitySettings::AntiAliasing() == 2; },
       [] { return Prefs::GetInt("VELTOR:GAME_ANTIALIASING") == 1; }},
      {"shadows on", "GraphicsCard/Shadows", [] { return QualitySettings::Shadows() == engine::ShadowQuality::All; },
       [] { return Prefs::GetInt("VELTOR:GAME_SHADOW") == 1; }},
      {"post-processing on", "GraphicsCard/PostProcessing",
       [] { return Veltor::NewUI::GameQualityController::CurrentPostProcessing; },
       [] { return FunctionHelper::GetBool("VELTOR:GAME_POST_PROCESSING"); }},
      {"highlight on", "GraphicsCard/LineHighlight",
       [] { return Veltor::NewUI::GameHighlightLineColor::CurrentColorToggle; },
       [] { return FunctionHelper::GetBool("VELTOR:GAME_LINE_COLOR_HIGHLIGHT"); }},
      {"percentages off", "GraphicsCard/Percentages",
       [] { return !Veltor::NewUI::GamePercentageDisplay::CurrentPercentageToggle; },
       [] { return !FunctionHelper::GetBool("VELTOR:GAME_DISPLAY_PERCENTAGES"); }},
      {"delay up", "SoundCard/MusicDelay/Increase", [] { return TextAt("SoundCard/MusicDelay/Value") == "0.01s"; },
       [] { return Prefs::GetFloat("VELTOR:GAME_MUSIC_DELAY") == 0.01f; }},
      {"full screen on", "SoundCard/FullScreen", [] { return Veltor::NewUI::GameDisplay::Get().FullScreen(); },
       [] { return Prefs::GetInt("VELTOR:GAME_FULL_SCREEN") == 1; }},
  };
  OpenPage();
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    Click(c.control, 10);
    // Both checks run straight after the click, with no closing of the page in between, so a
    // setting that waited for the page to close before storing would fail.
    EXPECT_TRUE(c.inEffect());
    EXPECT_TRUE(c.stored());
  }
  EXPECT_EQ(TextAt("GraphicsCard/AntiAliasing/Value"), "2x MSAA");
  EXPECT_TRUE(Shown("GraphicsCard/Shadows/Switch/On"));
  EXPECT_FALSE(Shown("GraphicsCard/Percentages/Switch/On"));
  // At the highest level the increase button goes; the decrease button stays.
  EXPECT_TRUE(Element(std::string(kPage) + "GraphicsCard/Quality/Increase").is_null());
  EXPECT_TRUE(Shown("GraphicsCard/Quality/Decrease"));
}

// Moves the slider through its component instead of by a drag. One change of value has to reach
// three places: the listener's volume, the label and the store.
TEST_F(OptionsFixture, VolumeSliderSetsTheOutputLabelAndStore) {
  OpenPage();
  auto* slider = engine::GameObject::Find("Slider")->GetComponent<engine::Slider>();
  ASSERT_NE(slider, nullptr);
  slider->SetValue(0.4f);
  // The label is read from the UI dump, so frames are run before looking at it.
  Frames(2);
  EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0.4f);
  EXPECT_EQ(TextAt("SoundCard/Volume/Value"), "40%");
  EXPECT_FLOAT_EQ(Prefs::GetFloat("VELTOR:GAME_VOLUME"), 0.4f);
}

// Opens the page once for each stored level and looks at which step buttons remain. Levels run
// from 0 to 3: at 0 there is nothing lower, at 3 nothing higher, and a stored 9 behaves as 3,
// showing Ultra with just the decrease button.
TEST_F(OptionsFixture, QualityButtonsHideAtTheEnds) {
  // A stored level, whether each step button should be visible for it, and the label it should
  // give.
  struct Case {
    int stored;
    bool decrease;
    bool increase;
    const char* label;
  };
  // A level beyond the platform's (a store from another build) is the highest there is.
  const Case cases[] = {
      {0, false, true, "Low"}, {1, true, true, "Medium"}, {3, true, false, "Ultra"}, {9, true, false, "Ultra"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Written before opening, as the page takes its level from the store when it starts.
    FunctionHelper::SetPreference(PrefKeys::GameVideoQuality, c.stored);
    OpenPage();
    EXPECT_EQ(Shown("GraphicsCard/Quality/Decrease"), c.decrease);
    EXPECT_EQ(Shown("GraphicsCard/Quality/Increase"), c.increase);
    EXPECT_EQ(TextAt("GraphicsCard/Quality/Value"), c.label);
    // Ends this page so that the next pass opens a new one, which reads the newly stored level.
    engine::FrameLoop::ResetWorld();
  }
}

// A fresh store starts at level 0, shown as Off with no decrease button. Three clicks go through
// levels 1, 2 and 3, and at 3 the increase button goes too. The last lines show the two scales
// side by side: 8 samples in effect, level 3 in the store.
TEST_F(OptionsFixture, AntiAliasingStepsThroughItsLabelsAndStopsAtEight) {
  OpenPage();
  EXPECT_FALSE(Shown("GraphicsCard/AntiAliasing/Decrease"));
  for (const char* label : {"2x MSAA", "4x MSAA", "8x MSAA"}) {
    Click("GraphicsCard/AntiAliasing/Increase");
    EXPECT_EQ(TextAt("GraphicsCard/AntiAliasing/Value"), label);
  }
  EXPECT_FALSE(Shown("GraphicsCard/AntiAliasing/Increase"));
  EXPECT_EQ(QualitySettings::AntiAliasing(), 8);
  EXPECT_EQ(Prefs::GetInt("VELTOR:GAME_ANTIALIASING"), 3);
}

// Unlike quality, where a level too high counts as the highest, an unknown anti-aliasing level
// means off. The buttons still follow the stored number: 7 is past the upper end, so increase is
// hidden and decrease is offered. Opening the page must leave the 7 in the store.
TEST_F(OptionsFixture, AStoredAntiAliasingLevelOutsideTheLevelsIsOffAndKept) {
  FunctionHelper::SetPreference(PrefKeys::GameAntiAliasing, 7);
  OpenPage();
  EXPECT_EQ(TextAt("GraphicsCard/AntiAliasing/Value"), "Off");
  EXPECT_EQ(QualitySettings::AntiAliasing(), 0);
  EXPECT_FALSE(Shown("GraphicsCard/AntiAliasing/Increase"));
  EXPECT_TRUE(Shown("GraphicsCard/AntiAliasing/Decrease"));
  EXPECT_EQ(Prefs::GetInt("VELTOR:GAME_ANTIALIASING"), 7);
}

// Calls the component directly, as a hundred clicks would each need frames of their own. SetValue
// takes a direction: false steps down by 0.01 and true steps up.
TEST_F(OptionsFixture, MusicDelayStopsAtMinusOneAndShowsTwoDecimals) {
  OpenPage();
  auto* delay = Page<Veltor::NewUI::GameMusicDelay>();
  ASSERT_NE(delay, nullptr);
  for (int i = 0; i < 100; ++i) delay->SetValue(false);
  Frames(1);
  // Compared exactly on purpose. Adding 0.01 a hundred times in float drifts to about 0.9999993,
  // so a delay built by plain accumulation would miss the limit, and the decrease button's hiding
  // at -1 depends on reaching it.
  EXPECT_EQ(delay->Delay, -1.0f);
  EXPECT_EQ(TextAt("SoundCard/MusicDelay/Value"), "-1.00s");
  EXPECT_FALSE(Shown("SoundCard/MusicDelay/Decrease"));
  EXPECT_TRUE(Shown("SoundCard/MusicDelay/Increase"));
  EXPECT_FLOAT_EQ(Prefs::GetFloat("VELTOR:GAME_MUSIC_DELAY"), -1.0f);
  // Back up to zero shows no sign.
  for (int i = 0; i < 100; ++i) delay->SetValue(true);
  Frames(1);
  EXPECT_EQ(TextAt("SoundCard/MusicDelay/Value"), "0.00s");
}

TEST_F(OptionsFixture, WindowSizeListActsOnTheDisplayAndIsStored) {
  OpenPage();
  auto* resolution = Page<Veltor::NewUI::GameResolution>();
  ASSERT_NE(resolution, nullptr);
  // The dropdown's value is used as an index into this list, so the entries of both must stay in
  // the same order.
  const auto& sizes = resolution->SupportedResolutions();
  ASSERT_GE(sizes.size(), 2u);
  auto* dropdown = engine::GameObject::Find("Dropdown")->GetComponent<engine::Dropdown>();
  // The list opens on the current size.
  EXPECT_EQ(sizes[dropdown->Value()].width, 1280);
  EXPECT_EQ(TextAt("SoundCard/WindowSize/Dropdown/Label"), "1280 \u00D7 720");
  // A copy, not a reference, so the expected size stays fixed whatever choosing it does to the
  // component's list.
  const auto last = sizes.back();
  dropdown->SetValue(static_cast<int>(sizes.size()) - 1);
  Frames(2);
  EXPECT_EQ(Veltor::NewUI::GameDisplay::Get().Current().width, last.width);
  EXPECT_EQ(Veltor::NewUI::GameDisplay::Get().Current().height, last.height);
  EXPECT_EQ(Prefs::GetInt("VELTOR:GAME_WINDOW_WIDTH"), last.width);
  EXPECT_EQ(Prefs::GetInt("VELTOR:GAME_WINDOW_HEIGHT"), last.height);
}

// This component is built on its own, outside the page, so it has never gathered any sizes.
// Choosing must return without indexing the empty list, and the fresh store shows that nothing was
// written.
TEST_F(OptionsFixture, ChoosingAWindowSizeFromAnEmptyListDoesNothing) {
  Veltor::NewUI::GameResolution resolution;
  resolution.SetGameResolution();
  EXPECT_FALSE(Prefs::HasKey("VELTOR:GAME_WINDOW_WIDTH"));
}

// Changes the language by a click on the open page and expects the labels to change in place,
// without reopening. Both value labels, which depend on the current setting, and a fixed label are
// looked at.
TEST_F(OptionsFixture, LabelsFollowTheLanguage) {
  OpenPage();
  Click("SoundCard/Languages/Language_zh_cn");
  EXPECT_EQ(Veltor::NewUI::GameLanguageManager::CurrentLanguage(), Veltor::NewUI::Language::zh_cn);
  EXPECT_EQ(TextAt("GraphicsCard/Quality/Value"), "\u9AD8");             // 高
  EXPECT_EQ(TextAt("GraphicsCard/AntiAliasing/Value"), "\u5173\u95ED");  // 关闭
  EXPECT_EQ(TextAt("GraphicsCard/Shadows/Label"), "\u9634\u5F71");       // 阴影
  // A page that is gone no longer listens.
  engine::FrameLoop::ResetWorld();
  // No expectation follows, because the call itself is the test: a listener left behind by the
  // destroyed page would be run here on components that no longer exist.
  Veltor::NewUI::GameLanguageManager::SetCurrentLanguage(Veltor::NewUI::Language::en_us);
}

// Both ways of closing must end in the same state, with the closed event raised exactly once. Each
// pass opens a page of its own.
TEST_F(OptionsFixture, EscapeAndTheBackButtonCloseThePage) {
  for (bool escape : {true, false}) {
    SCOPED_TRACE(escape ? "Escape" : "back button");
    OpenPage();
    auto* page = Page<Veltor::NewUI::OptionsPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->IsOpen());
    int closed = 0;
    page->closed.Add([&closed] { ++closed; });
    if (escape) {
      // Forty frames leave time for the page to fade out; it is deactivated at the end of that.
      Key(engine::KeyCode::Escape, 40);
    } else {
      Click("BackButton", 40);
    }
    EXPECT_FALSE(page->IsOpen());
    EXPECT_FALSE(Veltor::NewUI::OptionsPage::AnyOpen());
    EXPECT_EQ(closed, 1);
    // The page can still be asked after closing because it is deactivated, not destroyed.
    EXPECT_FALSE(page->GetGameObject()->ActiveSelf());
    // Destroys the page while the counter, which its listener holds by reference, is still in
    // scope.
    engine::FrameLoop::ResetWorld();
  }
}

// The list and the page both answer Escape, so one press must not be taken by both. The first
// press folds the list and leaves the page open; the second, with no list in the way, closes the
// page.
TEST_F(OptionsFixture, EscapeWithTheSizeListOpenClosesOnlyTheList) {
  OpenPage();
  auto* page = Page<Veltor::NewUI::OptionsPage>();
  ASSERT_NE(page, nullptr);
  Click("SoundCard/WindowSize/Dropdown");
  auto* dropdown = engine::GameObject::Find("Dropdown")->GetComponent<engine::Dropdown>();
  ASSERT_TRUE(dropdown->IsExpanded());
  Key(engine::KeyCode::Escape);
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_TRUE(page->IsOpen());
  Key(engine::KeyCode::Escape, 40);
  EXPECT_FALSE(page->IsOpen());
}

TEST_F(OptionsFixture, TheKeyboardReachesEveryControl) {
  OpenPage();
  // From the back button, Tab walks the page in reading order and comes back round.
  Frames(60);
  // Collects bare object names, not paths. Several controls have a button called Increase, so
  // finding that name shows that at least one of them was reached.
  std::vector<std::string> reached;
  for (int i = 0; i < 40; ++i) {
    Key(engine::KeyCode::Tab, 1);
    auto* events = engine::EventSystem::Current();
    ASSERT_NE(events, nullptr);
    engine::GameObject* selected = events->CurrentSelectedGameObject();
    ASSERT_NE(selected, nullptr);
    reached.push_back(selected->Name());
    // Coming back to the start ends the walk. The limit of 40 keeps a focus that never returns
    // from looping for ever, and BackButton in the list below then fails the test.
    if (selected->Name() == "BackButton") break;
  }
  for (const char* name : {"Increase", "Shadows", "PostProcessing", "LineHighlight", "Percentages", "Slider",
                           "FullScreen", "Dropdown", "Language_uk_ua", "BackButton"})
    EXPECT_NE(std::find(reached.begin(), reached.end(), name), reached.end()) << name;
}

TEST_F(OptionsFixture, TheTemplateOpensOverThePageItCameFromAndGivesItBack) {
  // A menu as the menu scene has it: a canvas with its own page, and the options page put away.
  OpenPage();
  engine::FrameLoop::ResetWorld();
  engine::GameObject* canvas = engine::GameObject::Create("MenuCanvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* menu = engine::GameObject::Create("MenuPage");
  menu->AddComponent<engine::RectTransform>();
  menu->GetTransform()->SetParent(canvas->GetTransform());
  auto* menuGroup = menu->AddComponent<engine::CanvasGroup>();
  auto tmpl = engine::Resources::Load<engine::Template>("Prefabs/OptionsPage");
  ASSERT_NE(tmpl, nullptr);
  auto* page = engine::Instantiate(*tmpl, canvas->GetTransform())->GetComponent<Veltor::NewUI::OptionsPage>();
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->GetGameObject()->ActiveSelf());
  // The page must be found through Instance while it is still inactive, since that is how it waits
  // in a menu before its first opening.
  EXPECT_EQ(Veltor::NewUI::OptionsPage::Instance(), page);
  // The group that gives way when the options open and comes back when they close.
  page->returnPage = menuGroup;
  Frames(2);

  page->Open();
  EXPECT_TRUE(Veltor::NewUI::OptionsPage::AnyOpen());
  // Enough frames for the change of pages to finish. The menu is then inactive, not just
  // transparent, and the options page is fully opaque.
  Frames(60);
  EXPECT_FALSE(menu->ActiveSelf());
  EXPECT_TRUE(page->GetGameObject()->ActiveSelf());
  EXPECT_FLOAT_EQ(page->pageGroup->alpha, 1.0f);
  // Its settings started on opening.
  EXPECT_EQ(page->GetGameObject()->GetComponent<Veltor::NewUI::GameQualityController>()->CurrentQualityLevel, 2);

  // The menu lends it the level's theme colour: fills take it, headers a lighter tint of it.
  const engine::Color theme(0.1f, 0.45f, 0.55f, 1);
  page->SetAccentColor(theme);
  // Shadows are off by default, so this fill is hidden at the moment; it has to take the colour
  // all the same, to be right when the switch is turned on.
  auto* shadowFill = engine::GameObject::Find("GraphicsCard")->GetTransform()->Find("Shadows/Switch/On");
  ASSERT_NE(shadowFill, nullptr);
  EXPECT_EQ(shadowFill->GetGameObject()->GetComponent<engine::Image>()->color, theme);
  auto* header = engine::GameObject::Find("GraphicsCard")->GetTransform()->Find("Header");
  ASSERT_NE(header, nullptr);
  // The header is 35% of the way from the theme to white: red goes from 0.1 to 0.415, green from
  // 0.45 to 0.6425 and blue from 0.55 to 0.7075.
  EXPECT_EQ(header->GetGameObject()->GetComponent<engine::Text>()->color,
            engine::Color::Lerp(theme, engine::Color::White(), 0.35f));

  page->Close();
  Frames(60);
  EXPECT_TRUE(menu->ActiveSelf());
  EXPECT_FLOAT_EQ(menuGroup->alpha, 1.0f);
  EXPECT_FALSE(page->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(Veltor::NewUI::OptionsPage::AnyOpen());
}

}  // namespace
}  // namespace options_test
