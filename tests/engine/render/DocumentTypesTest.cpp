// Render components read from and written to scene documents, the render tween shortcuts, and
// render values driven by keyframe clips.
#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "../../support/ScratchAssets.h"
#include "engine/anim/AnimModule.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/data/DataModule.h"
#include "engine/data/SceneDocument.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessProfileReader.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SceneRenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tweens.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Document name handed to the reader, which puts it at the head of its error messages; the refusal
// test builds its expected prefix from it.
constexpr const char* kLabel = "Scenes/T.scene.json";

class DocumentTypesTest : public ::testing::Test {
 protected:
  // The world and the tweens are static state shared by the tests of this process, so leftovers
  // are dropped before anything is installed. The asset folder is opened before the files are
  // written into it, and the documents built later name these files without their extensions, as
  // in "Materials/Track".
  void SetUp() override {
    FrameLoop::ResetWorld();
    Tweens::Clear();
    DataModule::Install();
    Renderer::Install(RenderBackend::CreateNull());
    AnimModule::Install();
    RenderSettings::Reset();
    assets_.Open("render_doc", {"Materials", "Meshes", "Textures", "RenderTextures", "Effects"});
    Write("Materials/Track.mat.json", R"({"shader": "Standard", "color": [0.2, 0.4, 0.6]})");
    Write("Materials/Glow.mat.json", R"({"shader": "Unlit", "color": [1, 1, 0]})");
    Write("Meshes/Tri.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    Write("RenderTextures/Mini.rendertexture.json", R"({"width": 64, "height": 32})");
    Write("Effects/Glow.postprocess.json", R"({"bloom": {"intensity": 3, "color": [1, 0.5, 0]}})");
    const unsigned char px[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    // Two by two pixels of four channels, so a row takes 8 bytes: red and green on top, blue and
    // white below.
    EXPECT_TRUE(stbi_write_png((assets_.Dir() / "Textures/Dot.png").string().c_str(), 2, 2, 4, px, 8));
    SceneManager::CreateScene("Test");
  }
  // Tweens and objects go first, while the renderer and the asset folder are still in place.
  // RenderSettings is reset last because its values are static and would otherwise carry the fog
  // and ambient light of one test into the next.
  void TearDown() override {
    Tweens::Clear();
    FrameLoop::ResetWorld();
    assets_.Close();
    Renderer::Uninstall();
    RenderSettings::Reset();
  }
  void Write(const std::string& rel, const std::string& text) { assets_.Write(rel, text); }

  static std::vector<GameObject*> Build(const std::string& text) { return test_support::BuildDocument(text, kLabel); }
  // The default step of 0.125 s is exact in binary, so frame times add up without rounding: 4
  // frames are exactly 0.5 s and 8 are exactly 1 s. The halfway checks of the tween and clip tests
  // count on this.
  static void Frames(int n, double seconds = 0.125) {
    for (int i = 0; i < n; ++i) FrameLoop::RunFrame(seconds);
  }

  test_support::ScratchAssets assets_;
};

// One object of each render component, every field given something other than its default.
const char* kScene = R"({"format": 1, "objects": [
  {"id": 1, "name": "Cam", "components": [{"type": "Camera", "enabled": false, "fieldOfView": 50,
    "nearClipPlane": 0.5, "farClipPlane": 250, "backgroundColor": [0.1, 0.2, 0.3], "clearFlags": "SolidColor",
    "depth": 2, "cullingMask": 5, "rect": [0, 0, 0.5, 1], "targetTexture": {"asset": "RenderTextures/Mini"}}]},
  {"id": 2, "name": "Lamp", "components": [{"type": "Light", "lightType": "Point", "color": [1, 0.5, 0.25],
    "intensity": 2.5, "range": 7, "shadows": "Soft", "shadowStrength": 0.4, "shadowBias": 0.1, "cullingMask": 3}]},
  {"id": 3, "name": "Box", "components": [{"type": "MeshFilter", "mesh": {"primitive": "Cube"}},
    {"type": "MeshRenderer", "enabled": false, "sharedMaterials": [{"asset": "Materials/Track"}, {"asset": "Materials/Glow"}],
     "castShadows": false, "receiveShadows": false, "sortingOrder": 4}]},
  {"id": 4, "name": "Model", "components": [{"type": "MeshFilter", "mesh": {"asset": "Meshes/Tri"}},
    {"type": "MeshRenderer"}]},
  {"id": 5, "name": "Label", "components": [{"type": "TextMesh", "text": "GO", "color": [0, 1, 0],
    "characterSize": 2, "lineSpacing": 1.5, "anchor": "MiddleCenter", "alignment": "Right"}]},
  {"id": 6, "name": "Icon", "components": [{"type": "SpriteRenderer", "sprite": {"asset": "Textures/Dot"},
    "color": [1, 1, 1, 0.5], "flipX": true}]},
  {"id": 7, "name": "Post", "components": [{"type": "PostProcessVolume", "profile": {"asset": "Effects/Glow"},
    "weight": 0.5, "priority": 3}]},
  {"id": 8, "name": "Environment", "components": [{"type": "SceneRenderSettings", "fog": true, "fogMode": "Linear",
    "fogColor": [0.6, 0.7, 0.9], "fogStartDistance": 20, "fogEndDistance": 120, "ambientMode": "Flat",
    "ambientSkyColor": [0.3, 0.3, 0.35], "sun": {"ref": 2}}]}
]})";

// Build returns the objects in document order, so the object with id n is o[n - 1]. Each value in
// kScene differs from what a new component would hold, so a field the reader skipped shows up as a
// mismatch.
TEST_F(DocumentTypesTest, SceneOfRenderComponentsLoadsWithItsValues) {
  std::vector<GameObject*> o = Build(kScene);
  // Fatal on purpose, as the indexing below would run past the end of a shorter list.
  ASSERT_EQ(o.size(), 8u);

  auto* cam = o[0]->GetComponent<Camera>();
  ASSERT_TRUE(cam);
  EXPECT_FALSE(cam->Enabled());
  EXPECT_FLOAT_EQ(cam->fieldOfView, 50);
  EXPECT_FLOAT_EQ(cam->nearClipPlane, 0.5f);
  EXPECT_FLOAT_EQ(cam->farClipPlane, 250);
  // The document gives three numbers; a colour without a fourth gets alpha 1.
  EXPECT_EQ(cam->backgroundColor, Color(0.1f, 0.2f, 0.3f, 1));
  EXPECT_EQ(cam->clearFlags, CameraClearFlags::SolidColor);
  EXPECT_FLOAT_EQ(cam->depth, 2);
  EXPECT_EQ(cam->cullingMask, 5u);
  EXPECT_FLOAT_EQ(cam->rect.width, 0.5f);
  ASSERT_TRUE(cam->targetTexture);
  // 64 by 32 comes from the Mini file written in SetUp, which shows that the reference was
  // followed and the asset itself loaded.
  EXPECT_EQ(cam->targetTexture->Width(), 64);
  EXPECT_EQ(cam->targetTexture->Height(), 32);

  auto* light = o[1]->GetComponent<Light>();
  ASSERT_TRUE(light);
  EXPECT_EQ(light->type, LightType::Point);
  EXPECT_EQ(light->color, Color(1, 0.5f, 0.25f, 1));
  EXPECT_FLOAT_EQ(light->intensity, 2.5f);
  EXPECT_FLOAT_EQ(light->range, 7);
  EXPECT_EQ(light->shadows, LightShadows::Soft);
  EXPECT_FLOAT_EQ(light->shadowStrength, 0.4f);
  EXPECT_FLOAT_EQ(light->shadowBias, 0.1f);
  EXPECT_EQ(light->cullingMask, 3u);

  auto* box = o[2]->GetComponent<MeshRenderer>();
  ASSERT_TRUE(box);
  // Compares mesh identity and not geometry: a primitive named in a document must resolve to the
  // one shared mesh that Mesh::Primitive returns for that shape.
  EXPECT_EQ(o[2]->GetComponent<MeshFilter>()->SharedMesh(), Mesh::Primitive(PrimitiveType::Cube));
  ASSERT_EQ(box->SharedMaterials().size(), 2u);
  // Loading the path again must give the very material the renderer holds, so the document reader
  // and direct loads share one cached asset.
  EXPECT_EQ(box->SharedMaterial(), Resources::Load<Material>("Materials/Track"));
  EXPECT_EQ(box->SharedMaterial()->MainColor(), Color(0.2f, 0.4f, 0.6f, 1));
  EXPECT_EQ(box->SharedMaterials()[1]->Shader(), "Unlit");
  EXPECT_FALSE(box->castShadows);
  EXPECT_FALSE(box->receiveShadows);
  EXPECT_EQ(box->sortingOrder, 4);
  EXPECT_FALSE(box->Enabled());

  const auto& model = o[3]->GetComponent<MeshFilter>()->SharedMesh();
  ASSERT_TRUE(model);
  EXPECT_EQ(model->VertexCount(), 3);
  // This renderer names no materials and so has an empty list, unlike the SpriteRenderer below,
  // which falls back to the default sprite material.
  EXPECT_TRUE(o[3]->GetComponent<MeshRenderer>()->SharedMaterials().empty());

  auto* text = o[4]->GetComponent<TextMesh>();
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text, "GO");
  EXPECT_EQ(text->color, Color(0, 1, 0, 1));
  EXPECT_FLOAT_EQ(text->characterSize, 2);
  EXPECT_FLOAT_EQ(text->lineSpacing, 1.5f);
  EXPECT_EQ(text->anchor, TextAnchor::MiddleCenter);
  EXPECT_EQ(text->alignment, TextAlignment::Right);

  auto* sprite = o[5]->GetComponent<SpriteRenderer>();
  ASSERT_TRUE(sprite);
  ASSERT_TRUE(sprite->GetSprite());
  EXPECT_EQ(sprite->GetSprite()->GetTexture()->Width(), 2);
  EXPECT_FLOAT_EQ(sprite->color.a, 0.5f);
  EXPECT_TRUE(sprite->flipX);
  EXPECT_FALSE(sprite->flipY);
  EXPECT_EQ(sprite->SharedMaterial(), Material::DefaultSpriteMaterial());  // left out: the new component's

  auto* volume = o[6]->GetComponent<PostProcessVolume>();
  ASSERT_TRUE(volume && volume->profile);
  EXPECT_FLOAT_EQ(volume->weight, 0.5f);
  EXPECT_FLOAT_EQ(volume->priority, 3);
  const Bloom* bloom = volume->profile->GetSetting<Bloom>();
  ASSERT_TRUE(bloom);
  // The profile file names intensity and color only. A parameter that is named gets its value and
  // its override flag; one left out, such as threshold, stays without the flag.
  EXPECT_FLOAT_EQ(bloom->intensity.value, 3);
  EXPECT_TRUE(bloom->intensity.overrideState);
  EXPECT_FALSE(bloom->threshold.overrideState);
  EXPECT_EQ(bloom->color.value, Color(1, 0.5f, 0, 1));

  // The environment took effect when its object woke; fields left out are the defaults.
  EXPECT_TRUE(RenderSettings::fog);
  EXPECT_EQ(RenderSettings::fogMode, FogMode::Linear);
  EXPECT_EQ(RenderSettings::fogColor, Color(0.6f, 0.7f, 0.9f, 1));
  EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance, 20);
  EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, 120);
  // fogDensity is the one fog value kScene leaves out, so it must show the default of 0.01.
  EXPECT_FLOAT_EQ(RenderSettings::fogDensity, 0.01f);
  EXPECT_EQ(RenderSettings::ambientMode, AmbientMode::Flat);
  EXPECT_EQ(RenderSettings::AmbientLight(), Color(0.3f, 0.3f, 0.35f, 1));
  // The document's {"ref": 2} gives an object id, that of "Lamp". The reader has to find the Light
  // on that object, as sun holds a light and not an object.
  EXPECT_EQ(RenderSettings::sun.Get(), light);

  Frames(1);  // draws (null backend) without trouble
}

// Three values are dirtied by hand to stand for an earlier scene, and the document then sets only
// fogDensity. Loading must write the whole set of values: fogDensity becomes 0.02 and not 0.5,
// while fog falls back from true to false and ambientIntensity from 3 to 1.
TEST_F(DocumentTypesTest, LeftOutEnvironmentValuesAreTheDefaultsNotThePreviousScenes) {
  RenderSettings::fog = true;
  RenderSettings::fogDensity = 0.5f;
  RenderSettings::ambientIntensity = 3;
  Build(
      R"({"format": 1, "objects": [{"id": 1, "components": [{"type": "SceneRenderSettings", "fogDensity": 0.02}]}]})");
  EXPECT_FALSE(RenderSettings::fog);
  EXPECT_FLOAT_EQ(RenderSettings::fogDensity, 0.02f);
  EXPECT_FLOAT_EQ(RenderSettings::ambientIntensity, 1);

  // Its defaults are those of RenderSettings::Reset().
  GameObject* g = GameObject::Create("Fresh");
  auto* fresh = g->AddComponent<SceneRenderSettings>();
  // Reset comes after AddComponent, so that Capture reads the reset values whatever adding the
  // component did to the static settings. fresh keeps its own fields, which are then compared one
  // by one with the captured ones; this fails when a default is changed in one place and not in
  // the other.
  RenderSettings::Reset();
  SceneRenderSettings reset;
  reset.Capture();
  EXPECT_EQ(fresh->fogColor, reset.fogColor);
  EXPECT_EQ(fresh->fogMode, reset.fogMode);
  EXPECT_EQ(fresh->fogEndDistance, reset.fogEndDistance);
  EXPECT_EQ(fresh->ambientMode, reset.ambientMode);
  EXPECT_EQ(fresh->ambientSkyColor, reset.ambientSkyColor);
  EXPECT_EQ(fresh->ambientEquatorColor, reset.ambientEquatorColor);
  EXPECT_EQ(fresh->ambientGroundColor, reset.ambientGroundColor);
  EXPECT_EQ(fresh->skyboxTopColor, reset.skyboxTopColor);
  EXPECT_EQ(fresh->skyboxHorizonColor, reset.skyboxHorizonColor);
  EXPECT_EQ(fresh->skyboxBottomColor, reset.skyboxBottomColor);
}

TEST_F(DocumentTypesTest, WrittenDocumentsNameShapesAssetsAndEnumsAndReadBackTheSame) {
  std::vector<GameObject*> o = Build(kScene);
  // Write takes pointers to const objects, and a vector of plain pointers doesn't convert to that,
  // so the list is copied.
  std::vector<const GameObject*> roots(o.begin(), o.end());
  Json first = SceneDocument::Write(roots);
  const Json& objects = first["objects"];
  // Picks a component by object index and then by its place on that object, so (2, 1) is the
  // MeshRenderer of "Box", which follows its MeshFilter. The explicit return type keeps this a
  // reference into first instead of a copy.
  auto component = [&](size_t object, size_t index) -> const Json& { return objects[object]["components"][index]; };
  EXPECT_EQ(component(0, 0)["clearFlags"], "SolidColor");
  EXPECT_EQ(component(0, 0)["targetTexture"], Json({{"asset", "RenderTextures/Mini"}}));
  EXPECT_EQ(component(1, 0)["type"], "Light");
  EXPECT_EQ(component(1, 0)["shadows"], "Soft");
  EXPECT_EQ(component(2, 0)["mesh"], Json({{"primitive", "Cube"}}));
  EXPECT_EQ(component(2, 1)["sharedMaterials"][0], Json({{"asset", "Materials/Track"}}));
  EXPECT_EQ(component(3, 0)["mesh"], Json({{"asset", "Meshes/Tri"}}));
  EXPECT_EQ(component(4, 0)["anchor"], "MiddleCenter");
  EXPECT_EQ(component(7, 0)["fogMode"], "Linear");
  // The source said only {"ref": 2}. The writer also names the component type, so written text is
  // more explicit than what was read.
  EXPECT_EQ(component(7, 0)["sun"], Json({{"ref", 2}, {"component", "Light"}}));

  // The first set of objects is removed before the second load, so that only the written text can
  // supply the values compared below.
  FrameLoop::ResetWorld();
  SceneManager::CreateScene("Again");
  std::vector<GameObject*> again = Build(SceneDocument::ToText(first));
  std::vector<const GameObject*> againRoots(again.begin(), again.end());
  // The second writing is compared with the first and not with kScene, because the writer's
  // spelling differs from the source, as the sun reference shows. Equality means that reading and
  // writing again changes nothing more.
  EXPECT_EQ(SceneDocument::Write(againRoots), first);
}

// The material lists and the mesh are compared as references to assets. A copy that duplicated its
// materials would look the same when drawn but fail here.
TEST_F(DocumentTypesTest, InstantiateCopiesRenderComponentsSharingTheirAssets) {
  std::vector<GameObject*> o = Build(kScene);
  GameObject* copy = Instantiate(*o[2]);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->GetComponent<MeshFilter>()->SharedMesh(), Mesh::Primitive(PrimitiveType::Cube));
  EXPECT_EQ(copy->GetComponent<MeshRenderer>()->SharedMaterials(),
            o[2]->GetComponent<MeshRenderer>()->SharedMaterials());
}

TEST_F(DocumentTypesTest, BadRenderValuesRefuseTheDocumentWithTheirPlace) {
  // The object id and name in this prefix match the template in the loop below, which puts each
  // faulty component on object 1, named "A".
  const std::string prefix = "[SceneDocument] " + std::string(kLabel) + ": object 1 \"A\": ";
  struct Case {
    const char* component;
    std::string error;
  };
  // Each entry holds one faulty component and the tail of the message it must cause. The first
  // four go wrong in a reference to an asset or shape: unknown shape, extra key, wrong JSON type,
  // missing file. The others have a bad enum name, an unknown field, and an enabled flag on a
  // component that isn't a behaviour. For a fault inside a list the message gives the index too,
  // as in sharedMaterials[0].
  const Case cases[] = {
      {R"({"type": "MeshFilter", "mesh": {"primitive": "Cone"}})",
       "component MeshFilter: field \"mesh\": expected one of Sphere, Cylinder, Cube, Plane, Quad, got \"Cone\""},
      {R"({"type": "MeshFilter", "mesh": {"primitive": "Cube", "size": 2}})",
       "component MeshFilter: field \"mesh\": unknown key \"size\" in a primitive mesh"},
      {R"({"type": "MeshFilter", "mesh": "Cube"})",
       "component MeshFilter: field \"mesh\": expected a mesh {\"primitive\": \"Cube\"} or {\"asset\": \"path\"}, got "
       "a "
       "string"},
      {R"({"type": "MeshRenderer", "sharedMaterials": [{"asset": "Materials/Nothing"}]})",
       "component MeshRenderer: field \"sharedMaterials[0]\": missing asset \"Materials/Nothing\""},
      {R"({"type": "Camera", "clearFlags": "Sky"})",
       "component Camera: field \"clearFlags\": expected one of Skybox, SolidColor, Depth, Nothing, got \"Sky\""},
      {R"({"type": "Light", "shadows": "Blurry"})",
       "component Light: field \"shadows\": expected one of None, Hard, Soft, got \"Blurry\""},
      {R"({"type": "Light", "colour": [1, 1, 1]})", "component Light: unknown field \"colour\""},
      {R"({"type": "MeshFilter", "enabled": true})",
       "component MeshFilter: \"enabled\": only behaviours have an enabled flag"},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so a message logged by an earlier one can't satisfy the check.
    LogCapture cap;
    std::string text =
        std::string(R"({"format": 1, "objects": [{"id": 1, "name": "A", "components": [)") + c.component + "]}]}";
    EXPECT_FALSE(SceneDocument::Parse(text, kLabel)) << c.component;
    // On failure the last logged line is printed beside the case. The empty check is needed
    // because back() on an empty list is undefined.
    EXPECT_TRUE(cap.Contains(prefix + c.error)) << c.component << "\n"
                                                << (cap.Lines().empty() ? "" : cap.Lines().back().text);
  }
}

TEST_F(DocumentTypesTest, ProfilesReadEveryEffectAndRefuseBadOnes) {
  // Five of the six known effects are given and bloom is left out, so the checks below cover both
  // present and absent effects.
  auto p = PostProcessProfileReader::Parse(R"({
    "ambientOcclusion": {"intensity": 2, "radius": 0.5},
    "colorGrading": {"enabled": false, "saturation": -20, "colorFilter": [1, 0.9, 0.8]},
    "depthOfField": {"focusDistance": 4, "aperture": 2.8, "focalLength": 85},
    "motionBlur": {"shutterAngle": 180, "sampleCount": 12},
    "vignette": {"intensity": 0.4, "center": [0.4, 0.6], "rounded": true}})",
                                           "All");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Name(), "All");
  EXPECT_FALSE(p->HasSettings<Bloom>());
  EXPECT_FLOAT_EQ(p->GetSetting<AmbientOcclusion>()->radius.value, 0.5f);
  // "enabled": false doesn't remove an effect: its settings stay in the profile with their values,
  // and only the flag is off.
  EXPECT_FALSE(p->GetSetting<ColorGrading>()->enabled.value);
  EXPECT_FLOAT_EQ(p->GetSetting<ColorGrading>()->saturation.value, -20);
  EXPECT_FLOAT_EQ(p->GetSetting<DepthOfField>()->focalLength.value, 85);
  EXPECT_EQ(p->GetSetting<MotionBlur>()->sampleCount.value, 12);
  EXPECT_TRUE(p->GetSetting<MotionBlur>()->sampleCount.overrideState);
  EXPECT_EQ(p->GetSetting<Vignette>()->center.value, Vector2(0.4f, 0.6f));
  EXPECT_TRUE(p->GetSetting<Vignette>()->rounded.value);

  // These go from the outside in: wrong top level, unknown effect, unknown parameter, wrong type,
  // wrong length, a fraction where an integer is needed, then numbers too large. 1e39 is a valid
  // double but passes the largest float, about 3.4e38, so storing it unchecked would give
  // infinity. Inside a list the message adds the position, as [1] for the second number.
  const std::pair<const char*, const char*> bad[] = {
      {R"([1])", "[PostProcessProfile] B: expected a JSON object at the top level, got a list"},
      {R"({"glow": {}})",
       "[PostProcessProfile] B: glow: unknown effect; a profile holds ambientOcclusion, bloom, colorGrading, "
       "depthOfField, motionBlur, vignette"},
      {R"({"bloom": {"strength": 1}})", "[PostProcessProfile] B: bloom: unknown parameter \"strength\""},
      {R"({"bloom": {"intensity": "high"}})",
       "[PostProcessProfile] B: bloom: \"intensity\": expected a number, got a string"},
      {R"({"vignette": {"center": [1]}})",
       "[PostProcessProfile] B: vignette: \"center\": expected a list of 2 numbers, got a list of 1"},
      {R"({"motionBlur": {"sampleCount": 8.5}})",
       "[PostProcessProfile] B: motionBlur: \"sampleCount\": expected an integer, got a number"},
      {R"({"bloom": {"intensity": 1e39}})",
       "[PostProcessProfile] B: bloom: \"intensity\": value 1e+39 is not a finite float"},
      {R"({"vignette": {"center": [0.5, -1e300]}})",
       "[PostProcessProfile] B: vignette: \"center\": value -1e+300 at [1] is not a finite float"},
  };
  for (const auto& [text, error] : bad) {
    LogCapture cap;
    EXPECT_FALSE(PostProcessProfileReader::Parse(text, "B")) << text;
    EXPECT_TRUE(cap.Contains(error)) << text << "\n" << (cap.Lines().empty() ? "" : cap.Lines().back().text);
  }
}

TEST_F(DocumentTypesTest, RenderTexturesOutsideTheirLimitsAreRefused) {
  // Only the width breaks the limit; a height of 4 is allowed, so one bad side is enough to refuse
  // the file.
  Write("RenderTextures/Huge.rendertexture.json", R"({"width": 100000, "height": 4})");
  LogCapture cap;
  EXPECT_FALSE(Resources::Load<RenderTexture>("RenderTextures/Huge"));
  EXPECT_TRUE(cap.Contains("[RenderTexture] Huge: \"width\" and \"height\" must be 1..8192"));
}

// Each shortcut: halfway along after half its time, then frozen by killing its target.
TEST_F(DocumentTypesTest, TweenShortcutsMoveTheirValueAndStopWithTheirTarget) {
  // Starting values for the table below, whose "from" column must match them. The rows for the
  // light's colour, the camera's background and the fog and ambient values have no line here: they
  // start from the defaults of a new component or from the RenderSettings::Reset in SetUp.
  GameObject* g = GameObject::Create("Rig");
  auto* cam = g->AddComponent<Camera>();
  auto* light = g->AddComponent<Light>();
  auto material = std::make_shared<Material>("Standard", "M");
  material->SetColor("_Color", Color(0, 0, 0, 1));
  material->SetColor("_EmissionColor", Color(0, 0, 0, 1));
  material->SetFloat("_Glossiness", 0);
  cam->fieldOfView = 60;
  cam->farClipPlane = 100;
  light->intensity = 1;
  light->shadowStrength = 0;

  // start launches the tween, read fetches one number that it moves, and target is the object Kill
  // is given. For colours, read picks a channel that changes, such as green for a light going to
  // (1, 0, 1). Fog and ambient values are static and have no object of their own, so
  // SettingsTarget() stands in as their target.
  struct Case {
    const char* name;
    std::function<Tween()> start;
    std::function<float()> read;
    float from, to;
    const Object* target;
  };
  const Case cases[] = {
      {"material colour", [&] { return RenderTweens::MaterialColor(material.get(), Color(1, 1, 1, 1), 1); },
       [&] { return material->GetColor("_Color").g; }, 0, 1, material.get()},
      {"emission colour",
       [&] { return RenderTweens::MaterialColor(material.get(), Color(0, 0, 2, 1), 1, "_EmissionColor"); },
       [&] { return material->GetColor("_EmissionColor").b; }, 0, 2, material.get()},
      {"material float", [&] { return RenderTweens::MaterialFloat(material.get(), 1, 1, "_Glossiness"); },
       [&] { return material->GetFloat("_Glossiness"); }, 0, 1, material.get()},
      {"light intensity", [&] { return RenderTweens::LightIntensity(light, 3, 1); }, [&] { return light->intensity; },
       1, 3, light},
      {"shadow strength", [&] { return RenderTweens::LightShadowStrength(light, 1, 1); },
       [&] { return light->shadowStrength; }, 0, 1, light},
      {"light colour", [&] { return RenderTweens::LightColor(light, Color(1, 0, 1, 1), 1); },
       [&] { return light->color.g; }, 1, 0, light},
      {"field of view", [&] { return RenderTweens::CameraFieldOfView(cam, 40, 1); }, [&] { return cam->fieldOfView; },
       60, 40, cam},
      {"far clip", [&] { return RenderTweens::CameraFarClipPlane(cam, 300, 1); }, [&] { return cam->farClipPlane; },
       100, 300, cam},
      {"background", [&] { return RenderTweens::CameraBackgroundColor(cam, Color(1, 1, 1, 1), 1); },
       [&] { return cam->backgroundColor.a; }, 0, 1, cam},
      {"fog density", [] { return RenderTweens::FogDensity(0.21f, 1); }, [] { return RenderSettings::fogDensity; },
       0.01f, 0.21f, RenderTweens::SettingsTarget()},
      {"fog end", [] { return RenderTweens::FogEndDistance(100, 1); }, [] { return RenderSettings::fogEndDistance; },
       300, 100, RenderTweens::SettingsTarget()},
      {"ambient intensity", [] { return RenderTweens::AmbientIntensity(2, 1); },
       [] { return RenderSettings::ambientIntensity; }, 1, 2, RenderTweens::SettingsTarget()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Checked before the tween starts: from a wrong starting value the halfway check below would
    // mislead.
    ASSERT_FLOAT_EQ(c.read(), c.from);
    Tween t = c.start();
    // Linear easing makes half the time equal half the way: a field of view going from 60 to 40
    // reads 50 after 0.5 s, and the fog density going from 0.01 to 0.21 reads 0.11.
    t.SetEase(Ease::Linear);
    Frames(4);  // 0.5 s of 1 s
    EXPECT_NEAR(c.read(), (c.from + c.to) / 2, 1e-4f);
    EXPECT_TRUE(Tweens::IsTweening(c.target));
    // Kill returns how many tweens it ended. Exactly 1 also shows that no tween of an earlier row
    // with the same target is still running; several rows share the material, the light or the
    // camera.
    EXPECT_EQ(Tweens::Kill(c.target), 1);
    float held = c.read();
    // A full second, longer than the half second the tween had left, so one that was still alive
    // would have moved the value to its end.
    Frames(8);
    EXPECT_FLOAT_EQ(c.read(), held);
    // Run the next one from a clean state.
    t = c.start();
    // Complete jumps to the end value and leaves nothing running on the target, which the Kill
    // count of the next row with that target depends on. It also sets the final values checked
    // after the loop.
    t.Complete();
  }
  EXPECT_EQ(material->GetColor("_Color"), Color(1, 1, 1, 1));
  EXPECT_FLOAT_EQ(RenderSettings::fogDensity, 0.21f);
}

TEST_F(DocumentTypesTest, TweensOfGoneObjectsEndQuietly) {
  auto material = std::make_shared<Material>("Standard", "Brief");
  Material* raw = material.get();
  // The tween gets a plain pointer, so it must not rely on the material outliving it.
  RenderTweens::MaterialColor(raw, Color(1, 0, 0, 1), 1);
  GameObject* g = GameObject::Create("Lamp");
  RenderTweens::LightIntensity(g->AddComponent<Light>(), 5, 1);
  // A quarter of a second into tweens of one second, so both targets go away while their tweens
  // are midway.
  Frames(2);
  material.reset();
  Destroy(g);
  // 1.25 s, past the planned end of both tweens, so each would have had its remaining updates in
  // this span.
  Frames(10);
  EXPECT_EQ(Tweens::TotalActive(), 0);

  LogCapture cap;
  // A null target gives a Tween that tests false, and a log line, instead of a crash.
  EXPECT_FALSE(RenderTweens::CameraFieldOfView(nullptr, 30, 1));
  EXPECT_TRUE(cap.Contains("[Tweens] Can't tween a missing camera"));
}

TEST_F(DocumentTypesTest, ClipsAnimateLightColourCameraFovAndTheRenderersOwnMaterial) {
  auto shared = std::make_shared<Material>("Standard", "Shared");
  GameObject* root = GameObject::Create("Rig");
  auto* cam = root->AddComponent<Camera>();
  GameObject* bulb = GameObject::Create("Bulb");
  // The clip finds objects by their path below the object with the Animation, so "Bulb" and "Box"
  // must be children of root, while the empty path means root itself. "Other" is left outside the
  // hierarchy, yet uses the same material as "Box".
  bulb->GetTransform()->SetParent(root->GetTransform(), false);
  auto* light = bulb->AddComponent<Light>();
  GameObject* box = GameObject::Create("Box");
  box->GetTransform()->SetParent(root->GetTransform(), false);
  box->AddComponent<MeshFilter>(Mesh::Primitive(PrimitiveType::Cube));
  auto* renderer = box->AddComponent<MeshRenderer>(shared);
  GameObject* other = GameObject::Create("Other");
  auto* otherRenderer = other->AddComponent<MeshRenderer>(shared);

  // Each key is a pair of time and value. The light's colour is addressed under two spellings,
  // m_Color.r and color.g, and both must reach the same field. The last curve goes through the
  // renderer to one channel of a material property.
  auto clip = AnimationClip::FromJson(nlohmann::json::parse(R"({"name": "Show", "length": 1, "curves": [
      {"path": "Bulb", "type": "Light", "property": "m_Color.r", "keys": [[0, 0], [1, 1]]},
      {"path": "Bulb", "type": "Light", "property": "color.g", "keys": [[0, 1], [1, 0]]},
      {"path": "Bulb", "type": "Light", "property": "intensity", "keys": [[0, 0], [1, 4]]},
      {"path": "", "type": "Camera", "property": "fieldOfView", "keys": [[0, 60], [1, 30]]},
      {"path": "Box", "type": "MeshRenderer", "property": "material._Color.b", "keys": [[0, 1], [1, 0]]}]})"),
                                      "Show");
  ASSERT_TRUE(clip);
  auto* anim = root->AddComponent<Animation>();
  anim->AddClip(clip);
  ASSERT_TRUE(anim->Play());
  // Halfway between the two keys of each curve: intensity from 0 to 4 gives 2, and the field of
  // view from 60 to 30 gives 45.
  Frames(4);  // 0.5 s
  EXPECT_NEAR(light->color.r, 0.5f, 1e-4f);
  EXPECT_NEAR(light->color.g, 0.5f, 1e-4f);
  EXPECT_NEAR(light->intensity, 2, 1e-4f);
  EXPECT_NEAR(cam->fieldOfView, 45, 1e-3f);
  EXPECT_NEAR(renderer->SharedMaterial()->GetColor("_Color").b, 0.5f, 1e-4f);
  EXPECT_NE(renderer->SharedMaterial(), shared);  // its own copy
  // The shared material must stay white. If the curve wrote to it directly, "Other" and every
  // other user of the material would change colour as well.
  EXPECT_EQ(shared->GetColor("_Color"), Color::White());
  EXPECT_EQ(otherRenderer->SharedMaterial(), shared);
}

}  // namespace
