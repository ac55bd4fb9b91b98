// Real pixels: a GL context without a display (SDL's offscreen driver over Mesa), read back.
#include <gtest/gtest.h>

#include <cstdlib>

#include "../../support/OffscreenGL.h"
#include "RenderTestScene.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Window.h"

using namespace engine;

namespace {

// The size of the offscreen target. The fog test checks that the read-back frame has it, and
// several tests derive their sample points from it.
constexpr int kWidth = 480;
constexpr int kHeight = 320;

// A read-back picture with four bytes per pixel and the top row first, which is why At turns y
// over.
struct Frame {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  // Pixel at screen coordinates from the bottom-left, as 0..1 colour.
  Color At(int x, int y) const {
    // A point outside the picture reads the nearest edge pixel instead of running past the vector.
    // The frame must hold at least one pixel.
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    // With a 480 by 320 frame, At(2, 2) reads row 320 - 1 - 2 = 317, so the byte offset is (317 *
    // 480 + 2) * 4 = 608648.
    const uint8_t* p = &rgba[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
    // Alpha is reported as 1 whatever was read, so comparisons with opaque colours depend on red,
    // green and blue alone.
    return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1);
  }
  // Takes the result of WorldToScreenPoint directly: the fractions are cut off and z is ignored.
  Color At(Vector3 screen) const { return At(static_cast<int>(screen.x), static_cast<int>(screen.y)); }
};

// Straight-line distance in RGB with alpha left out. Black to white is about 1.73, and a limit of
// 0.03 allows one channel to be off by roughly 7 of 255 steps.
float Distance(Color a, Color b) {
  return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

// The GL window and backend are opened once and shared by the tests through static members, while
// the world and the settings are put back around each test.
class RenderGLTest : public ::testing::Test {
 protected:
  // An empty skipReason_ counts as success. Any other text makes SetUp skip every test of the
  // suite with that text as the reason.
  static void SetUpTestSuite() { skipReason_ = test_support::OpenOffscreenGL(kWidth, kHeight, window_, backend_); }
  static void TearDownTestSuite() { test_support::CloseOffscreenGL(window_, backend_); }
  void SetUp() override {
    // GTEST_SKIP returns from SetUp, so nothing below touches a backend that did not open, and the
    // test body does not run.
    if (!skipReason_.empty()) GTEST_SKIP() << skipReason_;
    FrameLoop::ResetWorld();
    SceneManager::CreateScene("Test");
    Renderer::Install(backend_);
    Renderer::SetScreenSize(window_->Width(), window_->Height());
    // The level comes first so that the two explicit settings after it have the last word. They
    // also undo what an earlier test left behind, such as 4x antialiasing or disabled shadows.
    QualitySettings::SetQualityLevel(2);
    QualitySettings::SetAntiAliasing(0);
    QualitySettings::SetShadows(ShadowQuality::All);
  }
  void TearDown() override {
    // TearDown runs even after a skipped SetUp, so it needs the same guard.
    if (!skipReason_.empty()) return;
    FrameLoop::ResetWorld();
    // RenderSettings is static state. Without the reset, one test's fog, ambient light or sky
    // colours would reach the next.
    RenderSettings::Reset();
  }
  // Advances the engine by one 60 Hz step and reads the result back. The check is an EXPECT
  // because gtest's fatal assertions cannot be used in a function that returns a value.
  static Frame Render() {
    FrameLoop::RunFrame(1.0 / 60);
    Frame f;
    EXPECT_TRUE(backend_->ReadFrame(f.width, f.height, f.rgba));
    return f;
  }

  static inline Window* window_ = nullptr;
  static inline std::shared_ptr<RenderBackend> backend_;
  static inline std::string skipReason_;
};

// Centre of the face of a 45°-turned box whose outward normal is (sx·0.707, 0, -0.707).
Vector3 FaceCentre(GameObject* box, float sx) {
  Transform* t = box->GetTransform();
  // The normal has length 1, so half the edge length reaches the face. For a box of scale 1 at (0,
  // 0, 5) and sx = -1 this gives about (-0.354, 0, 4.646). Only the x scale is read, so x and z
  // must be scaled alike.
  return t->Position() + Vector3(sx * 0.7071f, 0, -0.7071f) * (0.5f * t->LocalScale().x);
}

TEST_F(RenderGLTest, FogSceneIsLitAndFogsWithDistance) {
  auto scene = rendertest::BuildFogScene();
  Frame f = Render();
  ASSERT_EQ(f.width, kWidth);
  ASSERT_EQ(f.height, kHeight);
  EXPECT_EQ(f.At(2, 2), Color::Black());  // background

  // Light travels +x and down 30°: the face turned left gets N·L = 0.707·cos30 = 0.612, the right one none.
  const float ndl = 0.7071f * std::cos(30 * Mathf::Deg2Rad);
  // Larger than any distance between two colours in the 0..1 range, so the first box passes the
  // comparison and sets the mark for the second.
  float lastFogDistance = 10;
  // boxes[3] is left out because it lies past the fog's end and is checked separately below.
  for (int i = 0; i < 3; ++i) {
    GameObject* box = scene.boxes[i];
    Vector3 litPoint = FaceCentre(box, -1), darkPoint = FaceCentre(box, 1);
    Color lit = f.At(scene.camera->WorldToScreenPoint(litPoint));
    Color dark = f.At(scene.camera->WorldToScreenPoint(darkPoint));
    EXPECT_GT(lit.Grayscale(), dark.Grayscale() + 0.05f) << "box " << i;

    float depthLit = litPoint.z, depthDark = darkPoint.z;
    // Linear fog: k is 1 up to kFogStart, 0 from kFogEnd on, and 0.5 halfway between, where
    // surface and fog colour mix equally. World z serves as the depth, which relies on the camera
    // standing at z = 0 and looking along +z.
    auto expected = [](float surface, float depth) {
      float k = Mathf::Clamp01((rendertest::kFogEnd - depth) / (rendertest::kFogEnd - rendertest::kFogStart));
      return Color::Lerp(rendertest::kFogColor, Color(surface, surface, surface, 1), k);
    };
    EXPECT_LT(Distance(lit, expected(rendertest::kAmbient + ndl, depthLit)), 0.03f) << "box " << i;
    EXPECT_LT(Distance(dark, expected(rendertest::kAmbient, depthDark)), 0.03f) << "box " << i;
    float toFog = Distance(lit, rendertest::kFogColor);
    EXPECT_LT(toFog, lastFogDistance) << "box " << i << " is not closer to the fog colour than the one before";
    lastFogDistance = toFog;
  }
  // Past the fog's end only the fog colour is left.
  Color beyond = f.At(scene.camera->WorldToScreenPoint(FaceCentre(scene.boxes[3], -1)));
  EXPECT_LT(Distance(beyond, rendertest::kFogColor), 0.01f);

  // The picture in docs/ is refreshed on request (LINEGAME_SCREENSHOT_DIR); tests never write the tree.
  const char* dir = std::getenv("LINEGAME_SCREENSHOT_DIR");
  // An unset and an empty variable are treated alike: both fall back to gtest's temporary
  // directory.
  const std::string shot = (dir && *dir ? std::string(dir) : ::testing::TempDir()) + "/render-fog.png";
  EXPECT_TRUE(Screenshot::Capture(shot));
  EXPECT_TRUE(std::filesystem::exists(shot));
}

TEST_F(RenderGLTest, ExponentialFogAndTheSkyGradient) {
  auto scene = rendertest::BuildFogScene();
  RenderSettings::fogMode = FogMode::ExponentialSquared;
  // The same 0.05 is used again below to work out the expected colour, so the two must change
  // together.
  RenderSettings::fogDensity = 0.05f;
  scene.camera->clearFlags = CameraClearFlags::Skybox;
  // Blue minus red is 1 for this top colour and 0 for the white horizon, which gives the gradient
  // check at the end a simple measure.
  RenderSettings::skyboxTopColor = Color(0, 0, 1, 1);
  RenderSettings::skyboxHorizonColor = Color(1, 1, 1, 1);
  Frame f = Render();
  Vector3 litPoint = FaceCentre(scene.boxes[1], -1);
  float d = litPoint.z * 0.05f;
  // Exponential squared fog: at depth 10 the product d is 0.5, so k = exp(-0.25), about 0.78 of
  // the surface colour.
  float k = std::exp(-d * d);
  float surface = rendertest::kAmbient + 0.7071f * std::cos(30 * Mathf::Deg2Rad);
  Color expected = Color::Lerp(rendertest::kFogColor, Color(surface, surface, surface, 1), k);
  EXPECT_LT(Distance(f.At(scene.camera->WorldToScreenPoint(litPoint)), expected), 0.03f);
  // Looking level, the top of the view is bluer than the middle.
  Color top = f.At(kWidth / 2 + 60, kHeight - 2), middle = f.At(kWidth - 5, kHeight / 2);
  EXPECT_GT(top.b - top.r, middle.b - middle.r + 0.2f);
}

TEST_F(RenderGLTest, ShadowsDarkenTheGroundUnderABox) {
  RenderSettings::ambientMode = AmbientMode::Flat;
  RenderSettings::ambientSkyColor = Color(0.2f, 0.2f, 0.2f, 1);
  GameObject* cam = GameObject::Create("Cam");
  Camera* c = cam->AddComponent<Camera>();
  c->clearFlags = CameraClearFlags::SolidColor;
  cam->GetTransform()->SetPosition({0, 6, -6});
  cam->GetTransform()->LookAt(Vector3::Zero());
  GameObject* sun = GameObject::Create("Sun");
  sun->GetTransform()->SetEulerAngles({90, 0, 0});  // straight down
  Light* light = sun->AddComponent<Light>();
  light->shadows = LightShadows::Soft;
  light->shadowStrength = 1;
  GameObject* ground = GameObject::Create("Ground");
  ground->AddComponent<MeshFilter>(Mesh::Primitive(PrimitiveType::Plane));
  ground->AddComponent<MeshRenderer>(std::make_shared<Material>());
  GameObject* box = rendertest::AddBox({0, 1.5f, 0}, 1, std::make_shared<Material>());
  // With no rotation and the scale below, the box spans -1 to 1 in x and z and 1 to 2 in y, so a
  // light from straight above shades that same square of ground.
  box->GetTransform()->SetEulerAngles({0, 0, 0});
  box->GetTransform()->SetLocalScale({2, 1, 2});

  // Ground just outside the box's outline on screen: under it (shadow) and well beside it.
  Vector3 under = c->WorldToScreenPoint({0, 0, -0.5f});
  Vector3 beside = c->WorldToScreenPoint({3, 0, -0.5f});
  Frame on = Render();
  EXPECT_GT(backend_->Stats().shadowPasses, 0);
  Color shadowed = on.At(under), open = on.At(beside);
  // Open ground gets 0.2 ambient plus full light at N·L = 1, which is cut off at 1. At shadow
  // strength 1 the shaded ground keeps just the 0.2.
  EXPECT_NEAR(open.r, 1.0f, 0.03f);
  EXPECT_NEAR(shadowed.r, 0.2f, 0.05f);

  // The same point in the same scene must turn bright, which shows that the darkness came from the
  // shadow and not from the box covering the sample.
  QualitySettings::SetShadows(ShadowQuality::Disable);
  Frame off = Render();
  EXPECT_NEAR(off.At(under).r, 1.0f, 0.03f);
}

TEST_F(RenderGLTest, MultisamplingSmoothsEdges) {
  GameObject* cam = GameObject::Create("Cam");
  Camera* c = cam->AddComponent<Camera>();
  c->clearFlags = CameraClearFlags::SolidColor;
  c->backgroundColor = Color::Black();
  auto white = std::make_shared<Material>("Unlit");
  GameObject* quad = GameObject::Create("Quad");
  quad->AddComponent<MeshFilter>(Mesh::Primitive(PrimitiveType::Quad));
  quad->AddComponent<MeshRenderer>(white);
  quad->GetTransform()->SetPosition({0, 0, 5});
  // The tilt makes the edges cut across pixels. Edges running along the pixel grid might leave no
  // partly covered pixels to count.
  quad->GetTransform()->SetEulerAngles({0, 0, 17});

  // Counts pixels that are neither near black nor near white. Red is enough because the scene is
  // grey. With four samples, an edge pixel averages to about 64, 128 or 191, all inside the range.
  auto partial = [](const Frame& f) {
    int n = 0;
    for (size_t i = 0; i < f.rgba.size(); i += 4) n += f.rgba[i] > 20 && f.rgba[i] < 235;
    return n;
  };
  QualitySettings::SetAntiAliasing(0);
  int hard = partial(Render());
  QualitySettings::SetAntiAliasing(4);
  int smooth = partial(Render());
  EXPECT_EQ(hard, 0);
  EXPECT_GT(smooth, 100);
}

TEST_F(RenderGLTest, CamerasDrawByDepthAndIntoTextures) {
  // A camera draws a red box into a texture; a quad on screen shows that texture.
  auto target = std::make_shared<RenderTexture>(64, 64, 24, "Target");
  GameObject* texCam = GameObject::Create("TexCam");
  // Far from the other objects, so this camera sees nothing but its green background and the
  // texture ends up plain green.
  texCam->GetTransform()->SetPosition({100, 0, 0});
  Camera* tc = texCam->AddComponent<Camera>();
  tc->clearFlags = CameraClearFlags::SolidColor;
  tc->backgroundColor = Color(0, 1, 0, 1);
  tc->targetTexture = target;
  // Going by depth alone this camera would come after the overlay camera at depth 1, and the quad
  // would show a texture not yet drawn in this frame.
  tc->depth = 10;  // still drawn before the screen cameras

  GameObject* cam = GameObject::Create("Main");
  Camera* main = cam->AddComponent<Camera>();
  main->clearFlags = CameraClearFlags::SolidColor;
  main->backgroundColor = Color(0, 0, 1, 1);
  auto shows = std::make_shared<Material>("Unlit");
  shows->SetMainTexture(target);
  GameObject* screen = GameObject::Create("Screen");
  screen->AddComponent<MeshFilter>(Mesh::Primitive(PrimitiveType::Quad));
  screen->AddComponent<MeshRenderer>(shows);
  screen->GetTransform()->SetPosition({-1.5f, 0, 5});

  // An overlay camera drawn later keeps the picture and adds a white box on the right.
  GameObject* overlay = GameObject::Create("Overlay");
  // The overlay camera and its box sit 50 units to the side, out of the main camera's view. The
  // box is 1.5 to the right of its own camera, so it appears right of centre.
  overlay->GetTransform()->SetPosition({50, 0, 0});
  Camera* oc = overlay->AddComponent<Camera>();
  oc->clearFlags = CameraClearFlags::Depth;
  oc->depth = 1;
  GameObject* box = rendertest::AddBox({51.5f, 0, 5}, 1, std::make_shared<Material>("Unlit"));
  (void)box;

  Frame f = Render();
  // Green proves the texture was filled before the quad used it, blue that the overlay camera kept
  // the earlier colours, and white that it drew on top.
  EXPECT_EQ(f.At(main->WorldToScreenPoint({-1.5f, 0, 5})), Color(0, 1, 0, 1));
  EXPECT_EQ(f.At(5, 5), Color(0, 0, 1, 1));
  EXPECT_EQ(f.At(oc->WorldToScreenPoint({51.5f, 0, 5})), Color::White());
}

TEST_F(RenderGLTest, SpritesTextAndEmissionShowTheirColours) {
  GameObject* cam = GameObject::Create("Cam");
  Camera* c = cam->AddComponent<Camera>();
  c->clearFlags = CameraClearFlags::SolidColor;
  c->backgroundColor = Color::Black();
  RenderSettings::ambientMode = AmbientMode::Flat;
  RenderSettings::ambientSkyColor = Color::Black();

  auto tex = std::make_shared<Texture2D>(8, 8, "Half");
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) tex->SetPixel(x, y, x < 4 ? Color(1, 1, 1, 1) : Color(1, 1, 1, 0));
  // Point filtering keeps the border between opaque and clear columns sharp. Blending neighbouring
  // texels would soften it.
  tex->filterMode = FilterMode::Point;
  tex->Apply();
  GameObject* s = GameObject::Create("Sprite");
  auto* sr = s->AddComponent<SpriteRenderer>();
  // Eight pixels at 8 per unit make the sprite one unit wide. Centred on x = -1.5 it spans -2 to
  // -1, with the opaque half left of -1.5, hence the samples at -1.8 and -1.2.
  sr->SetSprite(Sprite::Create(tex, Rect(0, 0, 8, 8), {0.5f, 0.5f}, 8));
  sr->color = Color(1, 0.5f, 0, 1);
  s->GetTransform()->SetPosition({-1.5f, 0, 5});

  GameObject* t = GameObject::Create("Label");
  auto* tm = t->AddComponent<TextMesh>();
  tm->text = "########";
  tm->color = Color(0, 1, 1, 1);
  tm->anchor = TextAnchor::MiddleCenter;
  tm->characterSize = 0.2f;
  t->GetTransform()->SetPosition({1.5f, 0, 5});

  auto glow = std::make_shared<Material>();
  glow->SetMainColor(Color::Black());
  // Setting the colour alone must not make the box glow. It stays black until the keyword is
  // enabled further down.
  glow->SetColor("_EmissionColor", Color(1, 0, 1, 1));
  GameObject* g = rendertest::AddBox({0, 1.5f, 5}, 0.8f, glow);

  Frame f = Render();
  EXPECT_EQ(f.At(c->WorldToScreenPoint({-1.8f, 0, 5})), Color(1, 128 / 255.0f, 0, 1));  // opaque half
  EXPECT_EQ(f.At(c->WorldToScreenPoint({-1.2f, 0, 5})), Color::Black());                // clear half
  int cyan = 0;
  // Projects the corners of the label's bounds to get a pixel rectangle to search. Glyphs fill
  // just part of it and blended edge pixels do not match exactly, so the check below asks for a
  // modest count.
  Vector3 lo = c->WorldToScreenPoint(tm->WorldBounds().Min()), hi = c->WorldToScreenPoint(tm->WorldBounds().Max());
  for (int y = int(lo.y); y <= int(hi.y); ++y)
    for (int x = int(lo.x); x <= int(hi.x); ++x) cyan += f.At(x, y) == Color(0, 1, 1, 1);
  EXPECT_GT(cyan, 20);
  EXPECT_EQ(f.At(c->WorldToScreenPoint(g->GetTransform()->Position() + Vector3(0, 0, -0.3f))), Color::Black());
  // The keyword is the only change between the two renders, so the switch from black to magenta at
  // the same point is due to it.
  glow->EnableKeyword("_EMISSION");
  f = Render();
  EXPECT_EQ(f.At(c->WorldToScreenPoint(g->GetTransform()->Position() + Vector3(0, 0, -0.3f))), Color(1, 0, 1, 1));
}

// Neighbours in the draw list that share mesh and material go out as one draw: each must still land
// in its own place, and a box given its own material splits the draw and shows its own colour.
TEST_F(RenderGLTest, BoxesSharingMeshAndMaterialDrawOnceEachInItsPlace) {
  GameObject* cam = GameObject::Create("Cam");
  Camera* c = cam->AddComponent<Camera>();
  c->clearFlags = CameraClearFlags::SolidColor;
  c->backgroundColor = Color::Black();
  RenderSettings::ambientMode = AmbientMode::Flat;
  // With white ambient and no light in the scene, the boxes show their main colour unchanged,
  // which allows exact comparisons.
  RenderSettings::ambientSkyColor = Color::White();
  auto shared = std::make_shared<Material>();
  shared->SetMainColor(Color(1, 0.5f, 0, 1));
  shared->SetFloat("_Glossiness", 0);
  std::vector<GameObject*> boxes;
  // The boxes stand at x = -3, -1, 1 and 3.
  for (int i = 0; i < 4; ++i) boxes.push_back(rendertest::AddBox({-3.0f + 2 * i, 0, 8}, 1.0f, shared));
  auto centre = [&](int i) {
    return c->WorldToScreenPoint(boxes[i]->GetTransform()->Position() + Vector3(0, 0, -0.6f));
  };
  // One unit to the right is halfway to the next box. A unit box reaches at most 0.71 from its
  // centre even when turned 45°, so the background must show here.
  auto gap = [&](int i) { return c->WorldToScreenPoint(boxes[i]->GetTransform()->Position() + Vector3(1, 0, 0)); };

  // Clears the counters so that they cover the next frame alone.
  backend_->ResetStats();
  Frame f = Render();
  EXPECT_EQ(backend_->Stats().drawCalls, 1);
  // A box has six faces of two triangles, so the single draw must carry all 48.
  EXPECT_EQ(backend_->Stats().triangles, 4 * 12);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(f.At(centre(i)), Color(1, 128 / 255.0f, 0, 1)) << i;
    EXPECT_EQ(f.At(gap(i)), Color::Black()) << i;
  }

  // A copy is a separate material even where its values match, so the box using it can no longer
  // share the draw.
  auto own = std::make_shared<Material>(*shared);
  own->SetMainColor(Color(0, 0, 1, 1));
  boxes[1]->GetComponent<MeshRenderer>()->SetSharedMaterial(own);
  backend_->ResetStats();
  f = Render();
  // Drawn in creation order this would take three draws: box 0, box 1, then boxes 2 and 3. Two
  // means that the boxes still sharing a material were brought together.
  EXPECT_EQ(backend_->Stats().drawCalls, 2);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(f.At(centre(i)), i == 1 ? Color(0, 0, 1, 1) : Color(1, 128 / 255.0f, 0, 1)) << i;
}

TEST_F(RenderGLTest, PostProcessingAppliesToTheMainCamera) {
  GameObject* cam = GameObject::Create("Cam");
  Camera* c = cam->AddComponent<Camera>();
  c->clearFlags = CameraClearFlags::SolidColor;
  c->backgroundColor = Color(0.8f, 0.4f, 0.2f, 1);
  // A baseline without effects, which the last render must match again once the volume is
  // disabled.
  Frame plain = Render();
  EXPECT_LT(Distance(plain.At(3, 3), Color(0.8f, 0.4f, 0.2f, 1)), 0.01f);

  GameObject* v = GameObject::Create("Volume");
  auto* volume = v->AddComponent<PostProcessVolume>();
  volume->profile = std::make_shared<PostProcessProfile>("Look");
  volume->profile->AddSettings<ColorGrading>()->saturation = -100.0f;
  volume->profile->AddSettings<Vignette>()->intensity = 0.6f;
  // AddSettings returns a different pointer type for each effect, and a braced list in a range-for
  // needs one common type, hence the casts to the base.
  for (auto* e : {static_cast<PostProcessEffectSettings*>(volume->profile->AddSettings<Bloom>()),
                  static_cast<PostProcessEffectSettings*>(volume->profile->AddSettings<AmbientOcclusion>()),
                  static_cast<PostProcessEffectSettings*>(volume->profile->AddSettings<DepthOfField>()),
                  static_cast<PostProcessEffectSettings*>(volume->profile->AddSettings<MotionBlur>())})
    (void)e;  // present and enabled: every pass runs
  Frame graded = Render();
  graded = Render();  // motion blur has a previous frame now
  Color centre = graded.At(kWidth / 2, kHeight / 2), corner = graded.At(1, 1);
  EXPECT_NEAR(centre.r, centre.g, 0.02f);  // no saturation left
  EXPECT_NEAR(centre.g, centre.b, 0.02f);
  // The background is one flat colour, so a darker corner can come only from the effects.
  EXPECT_LT(corner.Grayscale(), centre.Grayscale() - 0.1f);  // vignette

  volume->SetEnabled(false);
  Frame again = Render();
  EXPECT_LT(Distance(again.At(3, 3), Color(0.8f, 0.4f, 0.2f, 1)), 0.01f);
}

TEST_F(RenderGLTest, ThePartOfTheFrameNoViewCoversIsClearedEveryFrame) {
  GameObject* cam = GameObject::Create("Cam");
  Camera* c = cam->AddComponent<Camera>();
  c->clearFlags = CameraClearFlags::SolidColor;
  c->backgroundColor = Color::White();
  // Fills the whole frame with white first, so that anything left over from it would be visible in
  // the next one.
  Frame full = Render();
  EXPECT_EQ(full.At(kWidth - 3, 3), Color::White());

  // Now the camera covers only the left half with its sky: the right half must not keep the white.
  c->clearFlags = CameraClearFlags::Skybox;
  // The rect is in fractions of the screen: half of 480 leaves columns 240 and up without a
  // camera.
  c->rect = Rect(0, 0, 0.5f, 1);
  // With all three sky colours equal, the result does not depend on where in the gradient a pixel
  // falls.
  RenderSettings::skyboxTopColor = RenderSettings::skyboxHorizonColor = RenderSettings::skyboxBottomColor =
      Color(0, 1, 0, 1);
  Frame half = Render();
  EXPECT_EQ(half.At(3, 3), Color(0, 1, 0, 1));
  EXPECT_EQ(half.At(kWidth - 3, 3), Color::Black());
}

TEST_F(RenderGLTest, SkyShowsOnlyWhereNoOpaqueObjectIs) {
  GameObject* cam = GameObject::Create("Cam");
  Camera* c = cam->AddComponent<Camera>();
  c->clearFlags = CameraClearFlags::Skybox;
  RenderSettings::skyboxTopColor = RenderSettings::skyboxHorizonColor = RenderSettings::skyboxBottomColor =
      Color(0, 0, 1, 1);
  auto red = std::make_shared<Material>("Unlit");
  red->SetMainColor(Color(1, 0, 0, 0.5f));  // opaque all the same: its alpha lands in the target
  rendertest::AddBox({0, 0, 5}, 1, red);
  // A faded box in front of the sky blends with the sky, not with what was there before it.
  auto faded = std::make_shared<Material>("Unlit");
  faded->SetMainColor(Color(1, 1, 1, 0.5f));
  faded->SetTransparent(true);
  GameObject* pane = GameObject::Create("Pane");
  pane->AddComponent<MeshFilter>(Mesh::Primitive(PrimitiveType::Quad));
  pane->AddComponent<MeshRenderer>(faded);
  pane->GetTransform()->SetPosition({2, 0, 5});
  Frame f = Render();
  EXPECT_EQ(f.At(c->WorldToScreenPoint({0, 0, 5})), Color(1, 0, 0, 1));
  EXPECT_EQ(f.At(3, 3), Color(0, 0, 1, 1));
  // Half white over blue gives (0.5, 0.5, 1). Blended over black instead, blue would be 0.5 and
  // miss the limit by far.
  EXPECT_LT(Distance(f.At(c->WorldToScreenPoint({2, 0, 5})), Color(0.5f, 0.5f, 1, 1)), 0.02f);
  // Screenshots are opaque whatever blending left in the target's alpha.
  for (size_t i = 3; i < f.rgba.size(); i += 4) ASSERT_EQ(f.rgba[i], 255) << i;
}

// UI quads straight to the backend: a command whose every vertex is fully transparent draws nothing.
TEST_F(RenderGLTest, UiCommandsThatCannotChangeAPixelAreSkipped) {
  // One alpha per corner of a full-screen red quad, and whether the command should cost a draw
  // call.
  struct Case {
    const char* name;
    uint8_t alphas[4];
    bool drawn;
  };
  const Case cases[] = {
      {"all transparent", {0, 0, 0, 0}, false},
      {"one corner visible", {0, 0, 1, 0}, true},
      {"opaque", {255, 255, 255, 255}, true},
  };
  for (const Case& k : cases) {
    UiDrawList list;
    const Vector2 corners[4] = {{0, 0}, {kWidth, 0}, {kWidth, kHeight}, {0, kHeight}};
    for (int i = 0; i < 4; ++i) list.vertices.push_back({corners[i], Color32(255, 0, 0, k.alphas[i]), {}});
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    list.indices = {0, 1, 2, 0, 2, 3};
    UiDrawCommand c;
    c.indexCount = 6;
    list.commands.push_back(c);
    backend_->ResetStats();
    // The test drives the backend itself, without a world or camera: the UI goes between
    // BeginFrame and EndFrame, and the pixels are read after that.
    backend_->BeginFrame(kWidth, kHeight, 0);
    backend_->DrawUi(list);
    backend_->EndFrame();
    EXPECT_EQ(backend_->Stats().drawCalls, k.drawn ? 1 : 0) << k.name;
    Frame f;
    ASSERT_TRUE(backend_->ReadFrame(f.width, f.height, f.rgba));
    // The case with a single alpha of 1 is judged by its draw count alone, since at most 1/255 of
    // red would be too faint to check reliably.
    if (!k.drawn) {
      EXPECT_EQ(f.At(kWidth / 2, kHeight / 2), Color::Black()) << k.name;
    } else if (k.alphas[0] == 255) {
      EXPECT_EQ(f.At(kWidth / 2, kHeight / 2), Color(1, 0, 0, 1)) << k.name;
    }
  }
}

}  // namespace
