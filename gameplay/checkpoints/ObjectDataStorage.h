#pragma once
// Snapshot records a crown keeps of the camera rig and of the main light with the ambient light.
#include "engine/data/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderSettings.h"

namespace Veltor {

class ObjectDataStorage {
 public:
  ObjectDataStorage() = delete;

  // The rig's framing: the holder's offset and angle and the camera's distance below it.
  struct CameraControllerData {
    engine::Vector3 holderOffset{0, 0, 0};
    engine::Vector3 holderRotation{0, 0, 0};  // world Euler angles
    float cameraDistance = 0;                 // the camera's local z under the holder

    // The current rig's framing now; an empty record when the scene has no rig.
    static CameraControllerData GetControllerData();
    // Puts the framing back and brings the follower onto its target.
    void SetController() const;
    // The same, with the camera `distance` behind the holder (local z = -distance).
    void SetController(float distance) const;

    static void Reflect(engine::TypeBuilder<CameraControllerData>& t) {
      t.Field("holderOffset", &CameraControllerData::holderOffset)
          .Field("holderRotation", &CameraControllerData::holderRotation)
          .Field("cameraDistance", &CameraControllerData::cameraDistance);
    }

   private:
    void Apply(float cameraZ) const;
  };

  // The line's scene light and the render settings' ambient light.
  struct LightData {
    engine::Vector3 rotation{0, 0, 0};  // world Euler angles
    engine::Color color{1, 1, 1, 1};
    float intensity = 1;
    float shadowStrength = 1;
    engine::AmbientMode ambientMode = engine::AmbientMode::Skybox;
    engine::Color ambientColor{0, 0, 0, 1};
    float reflectionIntensity = 1;

    static LightData GetLightData();
    void SetLight() const;

    static void Reflect(engine::TypeBuilder<LightData>& t) {
      t.Field("rotation", &LightData::rotation)
          .Field("color", &LightData::color)
          .Field("intensity", &LightData::intensity)
          .Field("shadowStrength", &LightData::shadowStrength)
          .Field("ambientMode", &LightData::ambientMode)
          .Field("ambientColor", &LightData::ambientColor)
          .Field("reflectionIntensity", &LightData::reflectionIntensity);
    }
  };
};

}  // namespace Veltor
