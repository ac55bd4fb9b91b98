// The components that put texts, fonts and materials of the current language on scene elements,
// built from documents and driven through the frame loop.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../support/ScratchAssets.h"
#include "../../support/TempDir.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/data/DataModule.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiRenderer.h"
#include "storage/FunctionHelper.h"
#include "storage/GameLanguageManager.h"
#include "ui/localization/GameLanguageTextController.h"
#include "ui/localization/LocalizationTypes.h"
#include "ui/localization/SetLanguageLogin.h"
#include "ui/localization/SetMaterialByLanguage.h"
#include "ui/localization/SetTextMeshLanguage.h"

namespace {

using Veltor::NewUI::FunctionHelper;
using Veltor::NewUI::GameDictionary;
using Veltor::NewUI::GameLanguageManager;
using Veltor::NewUI::Language;

constexpr double kFrame = 1.0 / 60;

// Sets up by hand the parts of the engine the components need. Modules and component types are
// registered before a test builds its document, because the documents name components by type, and
// the scene is created last, when everything it may hold is known. TearDown clears the world while
// the preferences and the renderer are still there.
class LocalizationComponentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FrameLoop::ResetWorld();
    engine::DataModule::Install();
    engine::UiModule::Install();
    // The UI renderer wraps a null backend, so frames go through the UI's own rendering path
    // without a real device beneath it; the fixed screen size keeps layout the same on every
    // machine.
    engine::Renderer::Install(engine::UiRenderer::WrapBackend(engine::RenderBackend::CreateNull()));
    engine::Renderer::SetScreenSize(1920, 1080);
    Veltor::NewUI::RegisterLocalizationTypes();
    engine::Prefs::Open(store_.File("prefs.db"));
    // 0 is English. The value is read when the manager is first used after Reset, so a test can
    // still overwrite it before it builds its objects.
    engine::Prefs::SetInt("VELTOR:GAME_DEFAULT_LANGUAGE", 0);
    GameLanguageManager::Reset();
    engine::SceneManager::CreateScene("Test");
  }
  void TearDown() override {
    engine::FrameLoop::ResetWorld();
    GameLanguageManager::Reset();
    engine::Prefs::Close();
    engine::Renderer::Uninstall();
  }
  // Takes the object entries alone, separated by commas, and puts the document's header and
  // closing brackets around them. The ids in the entries are what their "ref" fields point to.
  static std::vector<engine::GameObject*> Build(const std::string& objects) {
    return test_support::BuildDocument(R"({"format": 1, "objects": [)" + objects + "]}", "Scenes/Test.scene.json");
  }
  template <class T>
  static T* Find(const char* name) {
    // An unknown object name gives nullptr, so a test can assert on the result before it uses it.
    engine::GameObject* o = engine::GameObject::Find(name);
    return o ? o->GetComponent<T>() : nullptr;
  }
  // The value a language's shipped dictionary gives a key.
  static std::string TextIn(Language language, const std::string& key) {
    // The only way to another language's text is to make it current, so the old one is remembered
    // and put back. Both switches are real changes that listeners hear; call this before building
    // listening components, or for the language that is already current. The text is held in its
    // own string before the switch back.
    const Language before = GameLanguageManager::CurrentLanguage();
    GameLanguageManager::SetCurrentLanguage(language);
    std::string text = GameLanguageManager::GetText(key);
    GameLanguageManager::SetCurrentLanguage(before);
    return text;
  }

  test_support::TempDir store_;
};

// Both labels start empty, so any text seen on them was put there by the controller. Its entries
// pair a label with a key and a font style, one Bold and one Medium, so that a mix-up of styles
// between labels would show.
const char* kTwoLabels = R"(
  {"id": 1, "name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}]},
  {"id": 2, "name": "Title", "parent": 1, "components": [{"type": "RectTransform", "sizeDelta": [600, 80]},
     {"type": "Text", "text": "", "fontSize": 40}]},
  {"id": 3, "name": "Button", "parent": 1, "components": [{"type": "RectTransform", "sizeDelta": [600, 80]},
     {"type": "Text", "text": "", "fontSize": 30}]},
  {"id": 4, "name": "Texts", "parent": 1, "components": [{"type": "GameLanguageTextController", "texts": [
     {"text": {"ref": 2, "component": "Text"}, "key": "gameplay.pause", "style": "Bold"},
     {"text": {"ref": 3, "component": "Text"}, "key": "skin.equip", "style": "Medium"}]}]}
)";

TEST_F(LocalizationComponentsTest, LabelsTakeTheNewTextAndFontFamilyInTheFrameOfTheChange) {
  // The expected texts are fetched before the scene is built, so these switches of language do not
  // reach the controller under test.
  const std::string pauseTw = TextIn(Language::zh_tw, "gameplay.pause");
  const std::string equipTw = TextIn(Language::zh_tw, "skin.equip");
  const std::string pauseCn = TextIn(Language::zh_cn, "gameplay.pause");
  ASSERT_NE(pauseTw, "null");
  Build(kTwoLabels);
  engine::FrameLoop::RunFrame(kFrame);
  auto* title = Find<engine::Text>("Title");
  auto* button = Find<engine::Text>("Button");
  ASSERT_TRUE(title && button);
  EXPECT_EQ(title->text, GameLanguageManager::GetText("gameplay.pause"));
  EXPECT_EQ(title->font, FunctionHelper::GeneralBold());
  EXPECT_EQ(button->font, FunctionHelper::GeneralMedium());

  struct Step {
    Language language;
    std::string title;
    std::shared_ptr<engine::Font> titleFont, buttonFont;
  };
  // English uses the General fonts, so the first step changes the family and the second changes it
  // back. A controller that only ever replaced General by Taiwan would fail at zh_cn.
  const Step steps[] = {
      {Language::zh_tw, pauseTw, FunctionHelper::TaiwanBold(), FunctionHelper::TaiwanMedium()},
      {Language::zh_cn, pauseCn, FunctionHelper::GeneralBold(), FunctionHelper::GeneralMedium()},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(Veltor::NewUI::LanguageName(step.language));
    GameLanguageManager::SetCurrentLanguage(step.language);
    // Exactly one frame: both the rewriting and the new layout have to fit into it.
    engine::FrameLoop::RunFrame(kFrame);
    EXPECT_EQ(title->text, step.title);
    EXPECT_EQ(title->font, step.titleFont);
    EXPECT_EQ(button->font, step.buttonFont);
    // Laid out in that frame with the new text.
    ASSERT_FALSE(title->GetTextInfo().characters.empty());
  }
  EXPECT_EQ(button->text, TextIn(Language::zh_cn, "skin.equip"));
  // Shows that the two Chinese texts of this key differ, so the check above could not have passed
  // with the text left over from zh_tw.
  EXPECT_NE(button->text, equipTw);
}

TEST_F(LocalizationComponentsTest, DestroyedControllerNoLongerListens) {
  Build(kTwoLabels);
  // The controller has to start and begin listening first, otherwise its silence later would prove
  // nothing. The frame after Destroy lets the destruction take effect before the language changes.
  engine::FrameLoop::RunFrame(kFrame);
  engine::Destroy(engine::GameObject::Find("Texts"));
  engine::FrameLoop::RunFrame(kFrame);
  auto* title = Find<engine::Text>("Title");
  const std::string before = title->text;
  GameLanguageManager::SetCurrentLanguage(Language::uk_ua);
  engine::FrameLoop::RunFrame(kFrame);
  EXPECT_EQ(title->text, before);
}

// The saved states contradict the stored language on purpose: English is off while the other two
// are on, so the correct start state can only come from the components. Each Toggle reports a
// change to the GameLanguageToggle on its own object through SetLanguage, and the group lists all
// three so that one choice can update the others.
const char* kToggles = R"(
  {"id": 1, "name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}]},
  {"id": 2, "name": "Group", "parent": 1, "components": [{"type": "RectTransform"},
     {"type": "GameLanguageToggleGroup", "toggles": [{"ref": 3, "component": "GameLanguageToggle"},
       {"ref": 4, "component": "GameLanguageToggle"}, {"ref": 5, "component": "GameLanguageToggle"}]}]},
  {"id": 3, "name": "English", "parent": 2, "components": [{"type": "RectTransform"},
     {"type": "Toggle", "isOn": false, "onValueChanged": [{"target": {"ref": 3, "component": "GameLanguageToggle"},
       "method": "SetLanguage"}]},
     {"type": "GameLanguageToggle", "group": {"ref": 2}, "toggle": {"ref": 3}, "language": "en_us"}]},
  {"id": 4, "name": "Traditional", "parent": 2, "components": [{"type": "RectTransform"},
     {"type": "Toggle", "isOn": true, "onValueChanged": [{"target": {"ref": 4, "component": "GameLanguageToggle"},
       "method": "SetLanguage"}]},
     {"type": "GameLanguageToggle", "group": {"ref": 2}, "toggle": {"ref": 4}, "language": "zh_tw"}]},
  {"id": 5, "name": "Vietnamese", "parent": 2, "components": [{"type": "RectTransform"},
     {"type": "Toggle", "isOn": true, "onValueChanged": [{"target": {"ref": 5, "component": "GameLanguageToggle"},
       "method": "SetLanguage"}]},
     {"type": "GameLanguageToggle", "group": {"ref": 2}, "toggle": {"ref": 5}, "language": "vi_vn"}]}
)";

TEST_F(LocalizationComponentsTest, OnlyTheCurrentLanguagesToggleIsOnAndItCannotBePressedAgain) {
  Build(kToggles);
  engine::FrameLoop::RunFrame(kFrame);
  auto* english = Find<engine::Toggle>("English");
  auto* traditional = Find<engine::Toggle>("Traditional");
  auto* vietnamese = Find<engine::Toggle>("Vietnamese");
  // Takes the three expected on states and derives the rest: a toggle can be pressed exactly when
  // it is off. At the start (true, false, false) means English is on and locked, and the other two
  // are off and open.
  auto expect = [&](const char* state, bool en, bool tw, bool vi) {
    SCOPED_TRACE(state);
    EXPECT_EQ(english->IsOn(), en);
    EXPECT_EQ(traditional->IsOn(), tw);
    EXPECT_EQ(vietnamese->IsOn(), vi);
    EXPECT_EQ(english->IsInteractable(), !en);
    EXPECT_EQ(traditional->IsInteractable(), !tw);
    EXPECT_EQ(vietnamese->IsInteractable(), !vi);
  };
  expect("at start", true, false, false);

  engine::PointerEventData click;
  // The handler is called directly, so no pointer position or hit test is involved, and the result
  // is checked without running a frame.
  traditional->OnPointerClick(click);
  EXPECT_EQ(GameLanguageManager::CurrentLanguage(), Language::zh_tw);
  expect("after choosing zh_tw", false, true, false);

  // The current one again: nothing changes, nothing is stored or announced.
  int heard = 0;
  // Added after the first choice, so only the second press can be counted. The listener holds a
  // reference to a local variable and is removed before the test ends.
  const auto token = GameLanguageManager::onLanguageChanged.Add([&](Language) { ++heard; });
  traditional->OnPointerClick(click);
  GameLanguageManager::onLanguageChanged.Remove(token);
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(GameLanguageManager::CurrentLanguage(), Language::zh_tw);
  expect("after pressing zh_tw again", false, true, false);
}

// As an engine toggle group would switch the old choice off, with its event.
TEST_F(LocalizationComponentsTest, SwitchingAToggleOffDoesNotChooseItsLanguage) {
  Build(kToggles);
  engine::FrameLoop::RunFrame(kFrame);
  engine::PointerEventData click;
  // Vietnamese has to be the current choice first, so that there is a toggle that is on to switch
  // off.
  Find<engine::Toggle>("Vietnamese")->OnPointerClick(click);
  int heard = 0;
  const auto token = GameLanguageManager::onLanguageChanged.Add([&](Language) { ++heard; });
  // The change to off reaches SetLanguage through the same event as a change to on. It must be
  // ignored there: the language stays vi_vn and no listener hears anything.
  Find<engine::Toggle>("Vietnamese")->SetIsOn(false);
  GameLanguageManager::onLanguageChanged.Remove(token);
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(GameLanguageManager::CurrentLanguage(), Language::vi_vn);
}

// The six options stand in the order of the languages' numbers, so the selected index is the
// language. SetLanguageLogin sits on the same object as the drop-down; it refers to it to show the
// current value and receives its event to set a new one.
const char* kDropdown = R"(
  {"id": 1, "name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}]},
  {"id": 2, "name": "Languages", "parent": 1, "components": [{"type": "RectTransform"},
     {"type": "Dropdown", "options": [{"text": "en"}, {"text": "cn"}, {"text": "tw"}, {"text": "vi"}, {"text": "id"},
       {"text": "uk"}], "onValueChanged": [{"target": {"ref": 2, "component": "SetLanguageLogin"},
       "method": "SetLanguage"}]},
     {"type": "SetLanguageLogin", "dropdown": {"ref": 2}}]}
)";

TEST_F(LocalizationComponentsTest, LoginDropDownShowsAndSetsTheLanguage) {
  // Replaces the 0 from SetUp. This still counts because nothing has asked for the language since
  // Reset; the drop-down must then open on 4 although its document gives no value.
  engine::Prefs::SetInt("VELTOR:GAME_DEFAULT_LANGUAGE", 4);
  Build(kDropdown);
  int heard = 0;
  // Listening starts before the first frame, so the announcement made when the components start is
  // counted too and can be told apart from the one made by the choice.
  const auto token = GameLanguageManager::onLanguageChanged.Add([&](Language) { ++heard; });
  engine::FrameLoop::RunFrame(kFrame);
  auto* dropdown = Find<engine::Dropdown>("Languages");
  EXPECT_EQ(dropdown->Value(), 4);
  const int heardAtStart = heard;  // the first use announces the stored language once
  dropdown->SetValue(5);
  GameLanguageManager::onLanguageChanged.Remove(token);
  EXPECT_EQ(GameLanguageManager::CurrentLanguage(), Language::uk_ua);
  // Exactly one more: a choice announced twice, or a value written back to the drop-down that
  // triggered the event again, would raise the count further.
  EXPECT_EQ(heard, heardAtStart + 1);
  EXPECT_EQ(engine::Prefs::GetInt("VELTOR:GAME_DEFAULT_LANGUAGE"), 5);
}

TEST_F(LocalizationComponentsTest, MaterialIsChosenByScriptWhenItStarts) {
  // Only the two Chinese scripts have a material of their own; the remaining languages share the
  // third. After the first check each case switches to a language with a different material, zh_tw
  // to zh_cn and the others to zh_tw, so a second choice would be noticed.
  const struct {
    Language language;
    const char* expected;
  } cases[] = {{Language::zh_tw, "traditional"},
               {Language::zh_cn, "simplified"},
               {Language::en_us, "other"},
               {Language::uk_ua, "other"},
               {Language::vi_vn, "other"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(Veltor::NewUI::LanguageName(c.language));
    // Clears the sign of the previous case. A reset world has no scene, so a new one is made
    // before objects are created in it.
    engine::FrameLoop::ResetWorld();
    engine::SceneManager::CreateScene("Test");
    // Has to come before the frame below, in which the chooser starts and reads the language.
    GameLanguageManager::SetCurrentLanguage(c.language);
    engine::GameObject* sign = engine::GameObject::Create("Sign");
    auto* renderer = sign->AddComponent<engine::MeshRenderer>();
    auto* chooser = sign->AddComponent<Veltor::NewUI::SetMaterialByLanguage>();
    // The materials are assigned after AddComponent but before the first frame, which is early
    // enough because the choice is made at start and not when the component is added.
    chooser->simplifiedChinese = std::make_shared<engine::Material>("Standard", "simplified");
    chooser->traditionalChinese = std::make_shared<engine::Material>("Standard", "traditional");
    chooser->otherLanguage = std::make_shared<engine::Material>("Standard", "other");
    engine::FrameLoop::RunFrame(kFrame);
    ASSERT_NE(renderer->SharedMaterial(), nullptr);
    EXPECT_EQ(renderer->SharedMaterial()->Name(), c.expected);
    // Chosen once: a later change leaves it.
    GameLanguageManager::SetCurrentLanguage(c.language == Language::zh_tw ? Language::zh_cn : Language::zh_tw);
    engine::FrameLoop::RunFrame(kFrame);
    EXPECT_EQ(renderer->SharedMaterial()->Name(), c.expected);
  }
}

// Replaces the shipped dictionaries with small ones written for the test, so the expected strings
// are fixed here and do not follow changes in the game's texts.
class TextMeshLanguageTest : public LocalizationComponentsTest {
 protected:
  void SetUp() override {
    LocalizationComponentsTest::SetUp();
    // The base SetUp has just reset the manager and no text has been asked for since, so the first
    // lookup finds the scratch dictionaries.
    assets_.Open("text_mesh_language", {"Dictionary"});
    std::string document = "{";
    for (Language l : Veltor::NewUI::kLanguages) {
      const std::string name = Veltor::NewUI::LanguageName(l);
      // Builds one JSON object that maps each language name to its dictionary, such as "en_us":
      // "Dictionary/en_us". The path has no extension although the file written below ends in
      // .txt. The document holds only the opening brace, size 1, before the first entry, so that
      // entry gets no comma in front and the later ones do.
      document += std::string(document.size() > 1 ? ", " : "") + "\"" + name + "\": \"Dictionary/" + name + "\"";
      // The value of end.one is the language's own name, so the displayed text tells which
      // dictionary it came from. The other two keys are the same everywhere and serve the
      // splitting test.
      assets_.Write("Dictionary/" + name + ".txt",
                    "end.two=Thank you/for playing\nend.three=one/two/three\nend.one=" + name + "\n");
    }
    assets_.Write("Dictionary.dictionary.json", document + "}");
  }
  void TearDown() override {
    // The world and the manager are cleared before the scratch files go away, the reverse of
    // SetUp.
    LocalizationComponentsTest::TearDown();
    assets_.Close();
  }
  test_support::ScratchAssets assets_;
};

TEST_F(TextMeshLanguageTest, ShowsTheTextEachTimeItsObjectBecomesActive) {
  engine::GameObject* board = engine::GameObject::Create("Board");
  auto* mesh = board->AddComponent<engine::TextMesh>();
  auto* words = board->AddComponent<Veltor::NewUI::SetTextMeshLanguage>();
  words->key = "end.one";
  words->ShowWords();
  EXPECT_EQ(mesh->text, "en_us");
  GameLanguageManager::SetCurrentLanguage(Language::id_id);
  board->SetActive(false);
  // No frame runs in this test, so the new text must be set by the activation itself.
  board->SetActive(true);
  EXPECT_EQ(mesh->text, "id_id");
}

TEST_F(TextMeshLanguageTest, AnniversaryEndingShowsTwoHalvesOnTwoLines) {
  const struct {
    const char* key;
    const char* shown;
  } cases[] = {
      {"end.two", "Thank you\nfor playing"},
      {"end.three", "one\ntwo"},
      {"end.one", "en_us"},
      {"missing", "null"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // Boards of earlier cases stay in the scene under the same name, so the test keeps the
    // pointers it gets here and does not look anything up by name.
    engine::GameObject* board = engine::GameObject::Create("Board");
    auto* mesh = board->AddComponent<engine::TextMesh>();
    auto* words = board->AddComponent<Veltor::NewUI::SetTextMeshLanguage>();
    words->key = c.key;
    words->anniversaryEnding = true;
    // Must exist before ShowWords so that it catches the message. The log carries the text as the
    // dictionary gives it, with its slash, while the mesh shows the split form.
    engine::LogCapture log;
    words->ShowWords();
    EXPECT_EQ(mesh->text, c.shown);
    EXPECT_TRUE(log.Contains("Got final text: " + GameLanguageManager::GetText(c.key)));
  }
}

}  // namespace
