// Pages are documents: the UI components' fields read from a scene document, sprites with
// borders from a picture and its settings file, and references that do not resolve refused
// with the document, the object and the field.
#include <gtest/gtest.h>

#include <string>

#include "../../support/ScratchAssets.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/data/DataModule.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBlur.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiUpdate.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

// A 4x4 white picture.
const std::string kPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x04\x00\x00\x00\x04\x08\x06\x00"
    "\x00\x00\xa9\xf1\x9e\x7e\x00\x00\x00\x0f\x49\x44\x41\x54\x78\xda\x63\xf8\x8f\x06\x18\x48\x17\x00\x00\x78\x3c"
    "\x3f\xc1\xe1\x95\x95\xef\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    72);

// Builds whole UI pages from prefab documents and checks the fields, the sprites behind them and
// the layout they produce. The scratch folder holds one 4x4 picture, Textures/Frame, with a
// settings file beside it giving borders and pixels per unit; documents refer to both through the
// one asset path. The first two tests need objects to come out right, while the last uses Refused
// to show that a bad reference yields no objects and names its place in the log.
class UiDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FrameLoop::ResetWorld();
    DataModule::Install();
    UiModule::Install();
    Renderer::Install(UiRenderer::WrapBackend(RenderBackend::CreateNull()));
    // The same size as the page's reference resolution, so the canvas scale is 1 and layout units
    // equal pixels.
    Renderer::SetScreenSize(1920, 1080);
    assets_.Open("ui_doc", {"Textures"});
    assets_.Write("Textures/Frame.png", kPng);
    assets_.Write("Textures/Frame.sprite.json", R"({"border": [1, 1, 2, 1], "pixelsPerUnit": 50})");
    SceneManager::CreateScene("Test");
  }
  void TearDown() override {
    FrameLoop::ResetWorld();
    assets_.Close();
    Renderer::Uninstall();
  }
  // Tells whether a document was turned down, by the parser or by the builder. The log message is
  // checked with its own expectation, so a wrong message fails the test even when the return value
  // is true.
  static bool Refused(const std::string& text, const std::string& message) {
    LogCapture log;
    auto doc = SceneDocument::Parse(text, "Prefabs/Page.prefab.json");
    std::vector<GameObject*> roots;
    bool built = doc && doc->Build(nullptr, nullptr, &roots);
    EXPECT_TRUE(log.ContainsSubstring(message)) << message;
    // A refusal must also leave the root list empty, so a page that was built only in part does
    // not count as refused.
    return !built && roots.empty();
  }
  test_support::ScratchAssets assets_;
};

TEST_F(UiDocumentTest, APageReadsEveryUiField) {
  // Objects are linked by id: List and Blur are children of the canvas and Row is a child of List.
  // Children keep the document's order, which the lookups by position below depend on.
  auto roots = test_support::BuildDocument(R"({"format": 1, "objects": [
    {"id": 1, "name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 3},
      {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
       "matchWidthOrHeight": 1}]},
    {"id": 2, "name": "List", "parent": 1, "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "VerticalLayoutGroup", "padding": {"left": 4, "top": 6}, "spacing": 3, "childAlignment": "UpperCenter",
       "childForceExpandHeight": false},
      {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}, {"type": "RectMask2D"}]},
    {"id": 3, "name": "Row", "parent": 2, "components": [{"type": "RectTransform"},
      {"type": "Image", "sprite": {"asset": "Textures/Frame"}, "imageType": "Filled", "fillMethod": "Radial180",
       "fillOrigin": 2, "fillAmount": 0.25, "fillClockwise": false, "color": [0, 1, 0, 1]},
      {"type": "LayoutElement", "preferredHeight": 40}, {"type": "Mask", "showMaskGraphic": false}]},
    {"id": 4, "name": "Blur", "parent": 1, "components": [{"type": "RectTransform"}, {"type": "UiBlur", "blurRadius": 5}]}
  ]})",
                                           "Prefabs/Page.prefab.json");
  ASSERT_EQ(roots.size(), 1u);
  GameObject* canvas = roots[0];
  EXPECT_EQ(canvas->GetComponent<Canvas>()->sortingOrder, 3);
  EXPECT_FLOAT_EQ(canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight, 1);
  GameObject* list = canvas->GetTransform()->Children()[0]->GetGameObject();
  auto* group = list->GetComponent<VerticalLayoutGroup>();
  EXPECT_EQ(group->padding.left, 4);
  EXPECT_EQ(group->padding.top, 6);
  EXPECT_EQ(group->childAlignment, TextAnchor::UpperCenter);
  EXPECT_FALSE(group->childForceExpandHeight);
  GameObject* row = list->GetTransform()->Children()[0]->GetGameObject();
  auto* image = row->GetComponent<Image>();
  EXPECT_EQ(image->type, Image::Type::Filled);
  EXPECT_EQ(image->fillMethod, Image::FillMethod::Radial180);
  EXPECT_EQ(image->fillOrigin, 2);
  EXPECT_FALSE(image->fillClockwise);
  EXPECT_FALSE(row->GetComponent<Mask>()->showMaskGraphic);
  // The sprite's settings file gave its borders and its pixels per unit.
  ASSERT_TRUE(image->sprite);
  // The border is stored in the order it is written, so z is the third of [1, 1, 2, 1], the only
  // one that is not 1.
  EXPECT_FLOAT_EQ(image->sprite->Border().z, 2);
  EXPECT_FLOAT_EQ(image->sprite->PixelsPerUnit(), 50);
  EXPECT_FLOAT_EQ(image->PixelsPerUnit(), 0.5f);
  // The picture is 4 pixels wide and the image shows 0.5 pixels per unit, so 4 / 0.5 = 8 units.
  EXPECT_FLOAT_EQ(image->PreferredWidth(), 8);

  // The layout ran: the row is 40 high, 6 below the top; the list is as tall as its content.
  UiUpdate::Run();
  auto* rt = row->GetComponent<RectTransform>();
  // The LayoutElement's 40 wins over the image's own preferred height, which would be 8.
  EXPECT_FLOAT_EQ(rt->GetRect().height, 40);
  // Top padding 6 plus the row's 40 make 46; the spacing of 3 applies only between children, and
  // there is just one. The anchors alone would stretch the list to the canvas height of 1080, so
  // this also shows that the fitter took over.
  EXPECT_FLOAT_EQ(list->GetComponent<RectTransform>()->GetRect().height, 46);
  EXPECT_FLOAT_EQ(canvas->GetTransform()->Children()[1]->GetGameObject()->GetComponent<UiBlur>()->blurRadius, 5);
}

TEST_F(UiDocumentTest, ACopyOfAnImageKeepsItsKindAndFill) {
  GameObject* original = GameObject::Create("Icon");
  original->AddComponent<RectTransform>()->sizeDelta = {30, 20};
  auto* image = original->AddComponent<Image>();
  image->type = Image::Type::Filled;
  image->fillMethod = Image::FillMethod::Radial90;
  image->fillAmount = 0.4f;
  // Loaded straight from the picture's path, not through a document, so the copy is tested apart
  // from asset lookup.
  image->sprite = Sprite::LoadFile(assets_.Dir() / "Textures/Frame.png");
  GameObject* copy = Instantiate(*original);
  ASSERT_TRUE(copy);
  auto* c = copy->GetComponent<Image>();
  ASSERT_TRUE(c);
  EXPECT_EQ(c->type, Image::Type::Filled);
  EXPECT_EQ(c->fillMethod, Image::FillMethod::Radial90);
  EXPECT_FLOAT_EQ(c->fillAmount, 0.4f);
  // Compares identity: the copy refers to the same sprite as the original and not to a duplicate.
  EXPECT_EQ(c->sprite, image->sprite);
  EXPECT_FLOAT_EQ(copy->GetComponent<RectTransform>()->sizeDelta.x, 30);
}

TEST_F(UiDocumentTest, ReferencesThatDoNotResolveAreRefusedWithThePlace) {
  EXPECT_TRUE(Refused(R"({"format": 1, "objects": [{"id": 1, "name": "Icon", "components": [
    {"type": "Image", "sprite": {"asset": "Textures/Nothing"}}]}]})",
                      "Prefabs/Page.prefab.json: object 1 \"Icon\": component Image: field \"sprite\": missing asset "
                      "\"Textures/Nothing\""));
  // A word that is no fill method is refused like a missing asset. Only the start of the message
  // is given, up to the field name, as Refused looks for a substring.
  EXPECT_TRUE(Refused(R"({"format": 1, "objects": [{"id": 1, "name": "Icon", "components": [
    {"type": "Image", "fillMethod": "Spiral"}]}]})",
                      "Prefabs/Page.prefab.json: object 1 \"Icon\": component Image: field \"fillMethod\""));
  // A picture whose settings file is wrong is refused too, naming that file and field.
  assets_.Write("Textures/Bad.png", kPng);
  // A border needs four numbers and this one has two, so the picture itself is fine and only its
  // settings are at fault.
  assets_.Write("Textures/Bad.sprite.json", R"({"border": [1, 2]})");
  // Refused captures the log for itself and checks just one message, so this outer capture is
  // needed to look for the second message after it returns.
  LogCapture log;
  EXPECT_TRUE(Refused(R"({"format": 1, "objects": [{"id": 1, "name": "Icon", "components": [
    {"type": "Image", "sprite": {"asset": "Textures/Bad"}}]}]})",
                      "field \"sprite\""));
  // Two reports are expected for one mistake: the document's, naming the sprite field, and this
  // one, naming the settings file and its field. The prefix and the ending are matched separately,
  // which leaves open what stands between them.
  EXPECT_TRUE(log.ContainsSubstring("[Render] ") &&
              log.ContainsSubstring("Bad.sprite.json: field \"border\": expected 4 numbers"));
}

}  // namespace
