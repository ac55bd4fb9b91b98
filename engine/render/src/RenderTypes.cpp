// Document names of the render components and their enums.
#include "RenderTypes.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "RenderAnimProperties.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/data/EnumNames.h"
#include "engine/data/JsonText.h"
#include "engine/data/TypeBuilder.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshCodec.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessProfileReader.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneRenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/text/TextAnchor.h"

namespace engine {
namespace {

const Logger kLog("RenderTexture");

// ".rendertexture.json": {"width": 512, "height": 256, "depth": 24}; depth is optional.
std::shared_ptr<RenderTexture> LoadRenderTexture(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  // A file that did not open leaves the stream failed and the text empty. Both are checked after
  // the parse, so a missing file and broken JSON end in the same message.
  text << in.rdbuf();
  std::string name = file.filename().string();
  // Cuts at the first dot, not the last, because the suffix has two parts:
  // "mirror.rendertexture.json" becomes "mirror". A name with a dot of its own, such as
  // "a.b.rendertexture.json", becomes just "a".
  if (auto dot = name.find('.'); dot != std::string::npos) name.resize(dot);
  auto doc = engine::JsonText::ParseOrDiscarded(text.str());
  if (!in || doc.is_discarded() || !doc.is_object()) {
    kLog.Error(name + ": expected a JSON object with \"width\" and \"height\"");
    return nullptr;
  }
  // Width and height start at 0, which the range check below refuses, so leaving either out is an
  // error without a separate test. Depth starts at a valid 24, which makes it optional.
  int size[3] = {0, 0, 24};
  const char* keys[3] = {"width", "height", "depth"};
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    // The index found in keys is also the slot in size, so both arrays must keep the same order.
    // Reaching 3 means that no key matched.
    int k = 0;
    while (k < 3 && it.key() != keys[k]) ++k;
    // Unknown keys are refused and not skipped, so a misspelt "dpeth" is reported instead of
    // quietly leaving the default.
    if (k == 3) {
      kLog.Error(name + ": unknown key \"" + it.key() + "\"");
      return nullptr;
    }
    // JSON numbers written with a fraction count as floats, so 512.0 is refused as well as "512".
    if (!it.value().is_number_integer()) {
      kLog.Error(name + ": \"" + it.key() + "\" must be an integer");
      return nullptr;
    }
    size[k] = it.value().get<int>();
  }
  if (size[0] < 1 || size[0] > 8192 || size[1] < 1 || size[1] > 8192) {
    kLog.Error(name + ": \"width\" and \"height\" must be 1..8192");
    return nullptr;
  }
  // Runs for the default too, so a new default must be one of these four values.
  if (size[2] != 0 && size[2] != 16 && size[2] != 24 && size[2] != 32) {
    kLog.Error(name + ": \"depth\" must be 0, 16, 24 or 32");
    return nullptr;
  }
  return std::make_shared<RenderTexture>(size[0], size[1], size[2], name);
}

// The strings are the keys used in documents. A C++ member can be renamed freely, but changing a
// string stops existing documents from matching.
void ReflectCamera(TypeBuilder<Camera>& t) {
  t.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("depth", &Camera::depth)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("rect", &Camera::rect)
      .Field("targetTexture", &Camera::targetTexture);
}

void ReflectLight(TypeBuilder<Light>& t) {
  // "type" names the component in a document.
  t.Field("lightType", &Light::type)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range)
      .Field("shadows", &Light::shadows)
      .Field("shadowStrength", &Light::shadowStrength)
      .Field("shadowBias", &Light::shadowBias)
      .Field("cullingMask", &Light::cullingMask);
}

// Adds no fields of its own; what a document can set on a mesh renderer comes from
// Renderer::Reflect.
void ReflectMeshRenderer(TypeBuilder<MeshRenderer>& t) {
  t.Base<Renderer>();
}

void ReflectTextMesh(TypeBuilder<TextMesh>& t) {
  t.Base<Renderer>()
      .Field("text", &TextMesh::text)
      .Field("color", &TextMesh::color)
      .Field("characterSize", &TextMesh::characterSize)
      .Field("lineSpacing", &TextMesh::lineSpacing)
      .Field("anchor", &TextMesh::anchor)
      .Field("alignment", &TextMesh::alignment);
}

void ReflectPostProcessVolume(TypeBuilder<PostProcessVolume>& t) {
  t.Field("profile", &PostProcessVolume::profile)
      .Field("isGlobal", &PostProcessVolume::isGlobal)
      .Field("weight", &PostProcessVolume::weight)
      .Field("priority", &PostProcessVolume::priority);
}

// Apart from its fields this type also exposes Apply by name, the one method among the
// registrations here.
void ReflectSceneRenderSettings(TypeBuilder<SceneRenderSettings>& t) {
  using S = SceneRenderSettings;
  t.Field("fog", &S::fog)
      .Field("fogMode", &S::fogMode)
      .Field("fogColor", &S::fogColor)
      .Field("fogStartDistance", &S::fogStartDistance)
      .Field("fogEndDistance", &S::fogEndDistance)
      .Field("fogDensity", &S::fogDensity)
      .Field("ambientMode", &S::ambientMode)
      .Field("ambientSkyColor", &S::ambientSkyColor)
      .Field("ambientEquatorColor", &S::ambientEquatorColor)
      .Field("ambientGroundColor", &S::ambientGroundColor)
      .Field("ambientIntensity", &S::ambientIntensity)
      .Field("reflectionIntensity", &S::reflectionIntensity)
      .Field("skyboxTopColor", &S::skyboxTopColor)
      .Field("skyboxHorizonColor", &S::skyboxHorizonColor)
      .Field("skyboxBottomColor", &S::skyboxBottomColor)
      .Field("sun", &S::sun)
      .Method("Apply", &S::Apply);
}

// Pairs each enum value with its text in documents. A new enumerator needs an entry here before a
// document can name it. This runs ahead of the component registrations, so the names exist before
// a field such as clearFlags or fogMode is described.
void RegisterEnums() {
  EnumNames::Register<CameraClearFlags>({{"Skybox", CameraClearFlags::Skybox},
                                         {"SolidColor", CameraClearFlags::SolidColor},
                                         {"Depth", CameraClearFlags::Depth},
                                         {"Nothing", CameraClearFlags::Nothing}});
  EnumNames::Register<LightType>(
      {{"Spot", LightType::Spot}, {"Directional", LightType::Directional}, {"Point", LightType::Point}});
  EnumNames::Register<LightShadows>(
      {{"None", LightShadows::None}, {"Hard", LightShadows::Hard}, {"Soft", LightShadows::Soft}});
  EnumNames::Register<PrimitiveType>({{"Sphere", PrimitiveType::Sphere},
                                      {"Cylinder", PrimitiveType::Cylinder},
                                      {"Cube", PrimitiveType::Cube},
                                      {"Plane", PrimitiveType::Plane},
                                      {"Quad", PrimitiveType::Quad}});
  RegisterTextAnchorNames();
  EnumNames::Register<TextAlignment>(
      {{"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right}});
  EnumNames::Register<FogMode>({{"Linear", FogMode::Linear},
                                {"Exponential", FogMode::Exponential},
                                {"ExponentialSquared", FogMode::ExponentialSquared}});
  EnumNames::Register<AmbientMode>(
      {{"Skybox", AmbientMode::Skybox}, {"Trilight", AmbientMode::Trilight}, {"Flat", AmbientMode::Flat}});
}

}  // namespace

// MeshRenderer, SpriteRenderer and TextMesh all name Renderer as their base, so a field added here
// concerns all three. The document key is "sharedMaterials", though the member is materials_.
void Renderer::Reflect(TypeBuilder<Renderer>& t) {
  t.Field("sharedMaterials", &Renderer::materials_)
      .Field("castShadows", &Renderer::castShadows)
      .Field("receiveShadows", &Renderer::receiveShadows)
      .Field("sortingOrder", &Renderer::sortingOrder);
}

// The registration of MeshFilter passes no function, unlike that of Camera or Light; this static
// member describes the type instead. SpriteRenderer works the same way.
void MeshFilter::Reflect(TypeBuilder<MeshFilter>& t) {
  t.Field("mesh", &MeshFilter::mesh_);
}

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
  t.Base<Renderer>()
      .Field("sprite", &SpriteRenderer::sprite_)
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY);
}

// Registers asset types first, then enum names, then components, and last the animatable
// properties. A new component needs its line here as well as its reflect function, or documents
// cannot create it by name.
void RegisterRenderTypes() {
  static bool done = false;
  if (done) return;
  // Set before the work starts, so a call made from within one of the registrations returns at
  // once instead of starting over.
  done = true;
  // The suffix ties files to their loader, so it must stay in step with the name cutting in
  // LoadRenderTexture. That loader returns null after logging when a file is refused.
  Resources::RegisterType<RenderTexture>("RenderTexture", {".rendertexture.json"}, &LoadRenderTexture);
  Resources::RegisterType<PostProcessProfile>("PostProcessProfile", {".postprocess.json"},
                                              &PostProcessProfileReader::LoadFile);
  RegisterEnums();
  TypeRegistry::Register<Camera>("Camera", &ReflectCamera);
  TypeRegistry::Register<Light>("Light", &ReflectLight);
  TypeRegistry::Register<MeshFilter>("MeshFilter");
  TypeRegistry::Register<MeshRenderer>("MeshRenderer", &ReflectMeshRenderer);
  TypeRegistry::Register<SpriteRenderer>("SpriteRenderer");
  TypeRegistry::Register<TextMesh>("TextMesh", &ReflectTextMesh);
  TypeRegistry::Register<PostProcessVolume>("PostProcessVolume", &ReflectPostProcessVolume);
  TypeRegistry::Register<SceneRenderSettings>("SceneRenderSettings", &ReflectSceneRenderSettings);
  // Sits behind the same flag, so the animation properties are also registered only once.
  RegisterRenderAnimProperties();
}

}  // namespace engine
