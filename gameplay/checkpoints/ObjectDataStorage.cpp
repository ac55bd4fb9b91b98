/*
 * Reads and writes two kinds of snapshot: the camera rig's framing, and the line's light with the
 * global ambient settings. Getters and setters each look up the current rig or line when called,
 * so a record holds plain values and no references to scene objects. Without a rig holder the
 * framing functions warn and change nothing.
 */
#include "gameplay/checkpoints/ObjectDataStorage.h"

#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "gameplay/line/MainLine.h"
#include "gameplay/rig/CameraController.h"

namespace Veltor {
namespace {

engine::Light* SceneLight() {
  MainLine* line = MainLine::Instance();
  return line ? line->sceneLight.Get() : nullptr;
}

}  // namespace

ObjectDataStorage::CameraControllerData ObjectDataStorage::CameraControllerData::GetControllerData() {
  CameraControllerData data;
  CameraController* rig = CameraController::Instance();
  engine::Transform* holder = rig ? rig->holder.Get() : nullptr;
  if (!holder) {
    engine::Log::Warning("No camera rig to record the camera framing from");
    return data;
  }
  data.holderOffset = holder->LocalPosition();
  data.holderRotation = holder->EulerAngles();
  // The sign is kept: a camera 25 behind the holder is stored as -25, and SetController() writes
  // that back unchanged.
  if (holder->ChildCount() > 0) data.cameraDistance = holder->GetChild(0)->LocalPosition().z;
  return data;
}

void ObjectDataStorage::CameraControllerData::SetController() const {
  Apply(cameraDistance);
}

void ObjectDataStorage::CameraControllerData::SetController(float distance) const {
  // The stored cameraDistance is ignored here, and the sign is the opposite of the stored one:
  // SetController(25) frames like a record holding -25.
  Apply(-distance);
}

void ObjectDataStorage::CameraControllerData::Apply(float cameraZ) const {
  CameraController* rig = CameraController::Instance();
  engine::Transform* holder = rig ? rig->holder.Get() : nullptr;
  if (!holder) {
    engine::Log::Warning("No camera rig to restore the camera framing on");
    return;
  }
  // The offset is local and the angles are world, matching how they were read; the pair must stay
  // matched, as the two spaces differ under a turned parent.
  holder->SetLocalPosition(holderOffset);
  holder->SetEulerAngles(holderRotation);
  if (holder->ChildCount() > 0) holder->GetChild(0)->SetLocalPosition({0, 0, cameraZ});
  // The rig cannot be null here, since the holder was reached through it.
  engine::Transform* follower = rig->follower.Get();
  engine::Transform* target = rig->target.Get();
  // The rig's follower is never turned, so its own axes are the world's.
  if (follower && target) follower->Translate(target->Position() - follower->Position(), engine::Space::Self);
}

ObjectDataStorage::LightData ObjectDataStorage::LightData::GetLightData() {
  using engine::RenderSettings;
  LightData data;
  // Without a light these four fields keep their defaults, such as white at intensity 1.
  if (engine::Light* light = SceneLight()) {
    data.rotation = light->GetTransform()->EulerAngles();
    data.color = light->color;
    data.intensity = light->intensity;
    data.shadowStrength = light->shadowStrength;
  }
  data.ambientMode = RenderSettings::ambientMode;
  data.ambientColor = RenderSettings::AmbientLight();
  data.reflectionIntensity = RenderSettings::reflectionIntensity;
  return data;
}

void ObjectDataStorage::LightData::SetLight() const {
  using engine::RenderSettings;
  if (engine::Light* light = SceneLight()) {
    light->GetTransform()->SetEulerAngles(rotation);
    light->color = color;
    light->intensity = intensity;
    light->shadowStrength = shadowStrength;
  }
  // These are global settings, so they are restored even when the line has no light.
  RenderSettings::ambientMode = ambientMode;
  RenderSettings::SetAmbientLight(ambientColor);
  RenderSettings::reflectionIntensity = reflectionIntensity;
}

}  // namespace Veltor
