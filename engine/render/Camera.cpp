/*
 * Registers every camera in a shared list for lookups, and converts points between world, viewport
 * and screen. The conversions combine the view matrix from the camera's transform with a
 * perspective matrix whose aspect comes from the pixel size. That size is computed afresh on each
 * call from the target texture or the screen, so resizing needs no notification.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {
std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> c;
  return c;
}
}  // namespace

Camera::Camera() {
  Cameras().push_back(this);
}
Camera::~Camera() {
  std::erase(Cameras(), this);
}

Camera* Camera::Main() {
  Camera* first = nullptr;
  for (Camera* c : Cameras()) {
    if (!c->IsActiveAndEnabled()) continue;
    // A tagged camera wins at once; an untagged one is only remembered, as a tagged one may
    // follow.
    if (c->CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

std::vector<Camera*> Camera::AllCameras() {
  std::vector<Camera*> out;
  for (Camera* c : Cameras())
    if (c->IsActiveAndEnabled()) out.push_back(c);
  return out;
}

int Camera::PixelWidth() const {
  int w = targetTexture ? targetTexture->Width() : Renderer::ScreenWidth();
  // Rounds to the nearest pixel: 1281 at width 0.5 gives 641. The minimum of 1 keeps Aspect() from
  // dividing by zero.
  return std::max(1, static_cast<int>(w * rect.width + 0.5f));
}
int Camera::PixelHeight() const {
  int h = targetTexture ? targetTexture->Height() : Renderer::ScreenHeight();
  return std::max(1, static_cast<int>(h * rect.height + 0.5f));
}
float Camera::Aspect() const {
  return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
  const Transform* t = GetTransform();
  return Matrix4x4::WorldToCamera(t->Position(), t->Rotation());
}

Matrix4x4 Camera::ProjectionMatrix() const {
  float nearPlane = std::max(1e-4f, nearClipPlane);
  // Keeps the far plane beyond the near one: near 10 with far 5 gives about 10.01.
  float farPlane = std::max(nearPlane * 1.001f, farClipPlane);
  return Matrix4x4::Perspective(std::clamp(fieldOfView, 1e-3f, 179.0f), Aspect(), nearPlane, farPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector4 clip = ProjectionMatrix() * (WorldToCameraMatrix() * Vector4(world.x, world.y, world.z, 1.0f));
  // A point with w exactly 0 would otherwise divide by zero.
  float w = clip.w != 0 ? clip.w : 1e-6f;
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, clip.w};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 v = WorldToViewportPoint(world);
  return {v.x * PixelWidth(), v.y * PixelHeight(), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Ray r = ScreenPointToRay(screen);
  Vector3 forward = GetTransform()->Forward();
  float along = Vector3::Dot(r.direction, forward);
  return r.GetPoint(along > 1e-6f ? screen.z / along : screen.z);
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
  // Maps pixels to -1..1: x 320 of 1280 becomes -0.5.
  float x = screen.x / PixelWidth() * 2 - 1, y = screen.y / PixelHeight() * 2 - 1;
  Matrix4x4 inv = (ProjectionMatrix() * WorldToCameraMatrix()).Inverse();
  Vector3 a = inv.MultiplyPoint({x, y, -1});
  Vector3 b = inv.MultiplyPoint({x, y, 1});
  return Ray(a, b - a);
}

}  // namespace engine
