#pragma once
// What the renderer hands to a backend each frame, and the backend interface. The renderer does
// the scene work (which cameras, which objects, sorting, matrices, post-processing settings); a
// backend only turns that into pixels. The null backend draws nothing but counts what it was given.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/PostProcessEffects.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/UiDrawList.h"

namespace engine {

class Mesh;
class Material;
class Texture;

struct DrawItem {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  Matrix4x4 model = Matrix4x4::Identity();
  Color tint = Color::White();       // multiplies the material colour (sprite and text colours)
  const Texture* texture = nullptr;  // replaces the material's main texture (sprites)
  bool castShadows = true;
  bool receiveShadows = true;
  float viewDepth = 0;  // distance along the view, for sorting
};

struct LightInfo {
  LightType type = LightType::Directional;
  Color color = Color::White();            // already multiplied by the intensity
  Vector3 direction = Vector3::Forward();  // where the light travels (directional)
  Vector3 position;
  float range = 10;
  bool shadows = false;
  float shadowStrength = 1;
  float shadowBias = 0.05f;
};

struct RenderEnvironment {
  bool fog = false;
  FogMode fogMode = FogMode::Linear;
  Color fogColor;
  float fogStart = 0, fogEnd = 300, fogDensity = 0.01f;
  AmbientMode ambientMode = AmbientMode::Flat;
  Color ambientSky, ambientEquator, ambientGround;  // already multiplied by the intensity
  float reflectionIntensity = 1;
  Color skyTop, skyHorizon, skyBottom;
  // The shadow-casting directional light first when there is one, then the others.
  std::vector<LightInfo> lights;
  int maxPointLights = 4;
  bool shadows = false;
  int shadowResolution = 1024;
  float shadowDistance = 50;
};

struct RenderView {
  Matrix4x4 view = Matrix4x4::Identity();
  Matrix4x4 projection = Matrix4x4::Identity();
  Vector3 position;
  Vector3 forward = Vector3::Forward();
  float nearClip = 0.3f, farClip = 1000, fieldOfView = 60;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color background;
  RenderTexture* target = nullptr;          // none: the screen
  int x = 0, y = 0, width = 1, height = 1;  // viewport in target pixels
  std::vector<DrawItem> opaque;             // front to back
  std::vector<DrawItem> transparent;        // back to front
  PostProcessStack post;                    // applied after the view is drawn
};

struct RenderStats {
  long long frames = 0;
  long long views = 0;
  long long drawCalls = 0;
  long long triangles = 0;
  long long shadowPasses = 0;
  long long postPasses = 0;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual std::string Name() const = 0;
  // False for a backend that would throw the frame's cameras and draw lists away unseen: the
  // renderer then skips collecting them.
  virtual bool NeedsDrawLists() const { return true; }
  // Screen size in pixels and multisample count for this frame.
  virtual void BeginFrame(int width, int height, int samples) = 0;
  virtual void DrawView(const RenderView& view, const RenderEnvironment& env) = 0;
  // Draws UI over what the frame holds so far, in screen pixels (see UiDrawList).
  virtual void DrawUi(const UiDrawList& list) { (void)list; }
  // Puts the frame on the screen (the window swaps afterwards).
  virtual void EndFrame() = 0;
  // The last finished frame, RGBA, top row first; false when the backend has no pixels.
  virtual bool ReadFrame(int& width, int& height, std::vector<uint8_t>& rgba) = 0;

  const RenderStats& Stats() const { return stats_; }
  void ResetStats() { stats_ = {}; }

  // Needs a current GL 3.3 core or GLES 3.0 context (see Window); none (logged) when shaders fail.
  static std::shared_ptr<RenderBackend> CreateGL();
  // The null backend counts what it is given; one made with countDraws false is given nothing.
  static std::shared_ptr<RenderBackend> CreateNull(bool countDraws = true);

 protected:
  RenderStats stats_;
};

}  // namespace engine
