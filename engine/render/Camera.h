#pragma once
// A view into the scene. Enabled cameras draw every frame in order of depth (lowest first), into
// the screen or into their target texture.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/TagsAndLayers.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/render/RenderTexture.h"

namespace engine {

// Skybox draws the render settings' gradient sky; Depth keeps the colour of cameras drawn before.
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera final : public Behaviour {
 public:
  Camera();
  ~Camera() override;

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  float depth = 0.0f;
  uint32_t cullingMask = LayerMask::Everything;
  Rect rect{0, 0, 1, 1};  // viewport in 0..1 of the target
  std::shared_ptr<RenderTexture> targetTexture;

  // The enabled camera tagged "MainCamera", else the first enabled camera; none when there is none.
  static Camera* Main();
  // Enabled cameras in creation order.
  static std::vector<Camera*> AllCameras();

  // Size in pixels of what it draws into.
  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;
  Matrix4x4 WorldToCameraMatrix() const;
  Matrix4x4 ProjectionMatrix() const;
  // Screen points are pixels from the bottom-left; z of the result is the distance along the view.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Ray ScreenPointToRay(Vector2 screen) const;
};

}  // namespace engine
