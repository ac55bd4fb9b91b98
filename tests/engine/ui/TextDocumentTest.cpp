// Labels authored in documents: every field read, the font by its resource path, and a document
// naming a font that does not exist refused with the place.
#include <gtest/gtest.h>

#include "../../support/ScratchAssets.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/data/DataModule.h"
#include "engine/data/SceneDocument.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/src/TextTypes.h"

using namespace engine;

namespace {

// Builds labels from JSON scene documents and checks both outcomes: a complete document yields a
// Text component holding the written values, and an unresolvable font yields no object and a
// precise log message. Each test starts from an empty world with the data and UI modules
// installed, a null renderer and a scratch asset folder holding one font, Fonts/Title. The
// documents name that font by its path without the .font.json ending.
class TextDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FrameLoop::ResetWorld();
    DataModule::Install();
    UiModule::Install();
    RegisterTextTypes();
    Renderer::Install(RenderBackend::CreateNull());
    assets_.Open("text_doc", {"Fonts"});
    assets_.Write("Fonts/Title.font.json", R"({"families": ["Noto Sans", "Noto Sans CJK TC"], "weight": 700})");
    SceneManager::CreateScene("Test");
  }
  // The world is emptied first, while the asset folder and the renderer that its objects used are
  // still there.
  void TearDown() override {
    FrameLoop::ResetWorld();
    assets_.Close();
    Renderer::Uninstall();
  }
  test_support::ScratchAssets assets_;
};

TEST_F(TextDocumentTest, EveryFieldIsRead) {
  auto roots = test_support::BuildDocument(R"({"format": 1, "objects": [
    {"id": 1, "name": "Canvas", "components": [{"type": "Canvas"}]},
    {"id": 2, "name": "Title", "parent": 1, "components": [{"type": "RectTransform", "sizeDelta": [300, 80]},
      {"type": "Text", "text": "<b>Hi</b>", "font": {"asset": "Fonts/Title"}, "fontSize": 32, "fontStyle": "Italic",
       "lineSpacing": 1.5, "supportRichText": false, "alignment": "LowerRight", "horizontalOverflow": "Overflow",
       "verticalOverflow": "Overflow", "resizeTextForBestFit": true, "resizeTextMinSize": 12,
       "resizeTextMaxSize": 48, "color": [1, 0, 0, 1], "raycastTarget": false}]}
  ]})",
                                           "Scenes/T.scene.json");
  ASSERT_EQ(roots.size(), 1u);
  // Only objects without a parent come back as roots, so the single root is the canvas and the
  // label is its first child.
  auto* t = roots[0]->GetTransform()->Children()[0]->GetGameObject()->GetComponent<Text>();
  ASSERT_TRUE(t);
  EXPECT_EQ(t->text, "<b>Hi</b>");
  ASSERT_TRUE(t->font);
  EXPECT_EQ(t->font->Families(), (std::vector<std::string>{"Noto Sans", "Noto Sans CJK TC"}));
  EXPECT_EQ(t->font->Weight(), 700);
  EXPECT_EQ(t->fontSize, 32);
  EXPECT_EQ(t->fontStyle, FontStyle::Italic);
  EXPECT_FLOAT_EQ(t->lineSpacing, 1.5f);
  EXPECT_FALSE(t->supportRichText);
  EXPECT_EQ(t->alignment, TextAnchor::LowerRight);
  EXPECT_EQ(t->horizontalOverflow, HorizontalWrapMode::Overflow);
  EXPECT_EQ(t->verticalOverflow, VerticalWrapMode::Overflow);
  EXPECT_TRUE(t->resizeTextForBestFit);
  EXPECT_EQ(t->resizeTextMinSize, 12);
  EXPECT_EQ(t->resizeTextMaxSize, 48);
  EXPECT_EQ(t->color, Color(1, 0, 0, 1));
  EXPECT_FALSE(t->raycastTarget);
  t->ForceMeshUpdate();
  // Counted by hand: 3 for the opening tag, 2 for "Hi" and 4 for the closing tag make 9. Had the
  // tags been interpreted, only 2 would remain.
  EXPECT_EQ(t->GetTextInfo().CharacterCount(), 9);  // rich text off: the tags are text
}

TEST_F(TextDocumentTest, AMissingFontIsRefusedWithTheDocumentObjectAndField) {
  // The capture has to exist before Parse, so that a message from either parsing or building is
  // caught.
  LogCapture log;
  auto doc = SceneDocument::Parse(R"({"format": 1, "objects": [
    {"id": 1, "name": "Title", "components": [{"type": "Text", "font": {"asset": "Fonts/Missing"}}]}]})",
                                  "Scenes/T.scene.json");
  std::vector<GameObject*> roots;
  // The && lets the refusal come from either step: a null document fails here without Build being
  // called.
  EXPECT_FALSE(doc && doc->Build(nullptr, nullptr, &roots));
  EXPECT_TRUE(
      log.Contains("[SceneDocument] Scenes/T.scene.json: object 1 \"Title\": component Text: field \"font\": missing "
                   "asset \"Fonts/Missing\""));
}

}  // namespace
