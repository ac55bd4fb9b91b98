#pragma once
// A crown on the track. When the line crosses it, it records the run's state; after a death the
// line can revive at the latest crown taken, behind a full-screen cover that hides the reset.
// Whatever it does not record resets itself through the crown stamp its component kept.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/Director.h"
#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Image.h"
#include "gameplay/checkpoints/CheckpointSprite.h"
#include "gameplay/checkpoints/DiamondResumptionList.h"
#include "gameplay/checkpoints/FogSetting.h"
#include "gameplay/checkpoints/ObjectDataStorage.h"

namespace Veltor {

class MainLine;
class Diamond;
class PlayAnimator;
class SetActive;
class animatedobjects1;

class Checkpoint : public engine::Behaviour, public DiamondResumptionList {
 public:
  enum class LineForward : std::int32_t { Forward1 = 0, Forward2 = 1 };

  struct MaterialResume {
    std::shared_ptr<engine::Material> material;
    engine::Color color{1, 1, 1, 1};
    static void Reflect(engine::TypeBuilder<MaterialResume>& t) {
      t.Field("material", &MaterialResume::material).Field("color", &MaterialResume::color);
    }
  };
  struct ObjectPositionResume {
    engine::Ref<engine::GameObject> target;
    engine::Vector3 position{0, 0, 0};  // world
    bool manualRecording = false;       // keep the authored position
    static void Reflect(engine::TypeBuilder<ObjectPositionResume>& t) {
      t.Field("target", &ObjectPositionResume::target)
          .Field("position", &ObjectPositionResume::position)
          .Field("manualRecording", &ObjectPositionResume::manualRecording);
    }
  };
  struct ImageResume {
    engine::Ref<engine::Image> image;
    engine::Color color{1, 1, 1, 1};
    bool fadeOnly = false;
    float fade = 0;
    static void Reflect(engine::TypeBuilder<ImageResume>& t) {
      t.Field("image", &ImageResume::image)
          .Field("color", &ImageResume::color)
          .Field("fadeOnly", &ImageResume::fadeOnly)
          .Field("fade", &ImageResume::fade);
    }
  };
  struct OtherLineResume {
    engine::Vector3 position{0, 0, 0};
    engine::Vector3 rotation{0, 0, 0};  // Euler degrees
    bool run = false;
    bool control = false;
    float speed = 0;
  };
  struct TextMeshColorResume {
    engine::Ref<engine::TextMesh> mesh;
    engine::Color color{1, 1, 1, 1};
  };

  // A level script's second line, snapshotted and restored with `resumeOtherLine`.
  class SecondLine {
   public:
    virtual ~SecondLine() = default;
    virtual bool Run() const = 0;
    virtual void SetRun(bool run) = 0;
    virtual bool Control() const = 0;
    virtual void SetControl(bool control) = 0;
    virtual float Speed() const = 0;
    virtual void SetSpeed(float speed) = 0;
  };
  // A level script's colour that a revival puts back.
  class GearColor {
   public:
    virtual ~GearColor() = default;
    virtual void ResetColor() = 0;
  };

  static constexpr const char* EffectPath = "Prefabs/CrownEffect";
  static constexpr float raycastDistance = 6;

  float audioTime = 0;
  engine::Ref<MainLine> mainLine;
  engine::Ref<engine::MeshRenderer> meshRenderer;
  std::shared_ptr<engine::Template> effect;
  engine::Ref<engine::GameObject> effectObject;
  bool used = false;
  std::int32_t count = 0;
  bool collideWithLoveWall = true;
  bool animatorCamera = false;
  engine::Ref<engine::Animator> cameraAnimator;
  float cameraAnimatorPercentage = 0;
  float speed = 0;
  engine::Vector3 gravity{0, 0, 0};
  engine::Ref<engine::GameObject> lineParent;
  std::vector<engine::Ref<PlayAnimator>> playAnimators;
  std::vector<engine::Ref<animatedobjects1>> animatedObjects;
  std::vector<engine::Ref<SetActive>> setActives;
  double timelineTime = 0;
  std::vector<MaterialResume> materialResumptions;
  std::vector<ObjectPositionResume> positionResumptions;
  std::vector<ImageResume> imageResumptions;
  FogSetting fogSetting;
  bool manualFog = false;
  ObjectDataStorage::LightData lightSetting;
  bool manualLight = false;
  ObjectDataStorage::CameraControllerData cameraSetting;
  bool manualCamera = false;
  float cameraFov = 60;
  bool manualCameraFov = false;
  engine::CameraClearFlags cameraClearFlag = engine::CameraClearFlags::SolidColor;
  bool setCameraClearFlag = false;
  engine::Ref<engine::Component> otherLine;  // implements SecondLine
  bool resumeOtherLine = false;
  std::string textMeshTag;
  bool resumeTextMeshColor = false;
  engine::Ref<engine::Director> timeline;
  engine::SceneEvent onResume;
  engine::Ref<CheckpointSprite> sprite;
  LineForward lineForwardResumption = LineForward::Forward1;
  engine::Vector3 forward1{0, 0, 0};
  engine::Vector3 forward2{0, 0, 0};
  OtherLineResume otherLineResume;
  std::vector<TextMeshColorResume> textMeshColorResume;
  std::vector<engine::Ref<engine::Component>> gearColorResumptions;  // each implements GearColor
  float cameraFarClip = 1000;
  std::vector<engine::Ref<Diamond>> diamondResumptions;
  bool RevivalEffectShown = false;
  engine::Vector3 RevivalPosition{0, 0, 0};

  // The line crossed the crown: records the snapshot and takes the first free slot.
  void TriggerEnter();
  // The revival sequence: cover in (0.6 s), reset behind it, cover out (0.6 s).
  void Revive();
  void ResetOther();
  void ResetPlayer();
  // The ground below the crown plus 0.5, or the crown itself over a gap.
  engine::Vector3 GetRevivalPosition() const;
  void ShowEffectWhenRevive();

  void AddDiamondResumption(Diamond& diamond) override;

  void Start() override;
  void Update() override;

  static void Reflect(engine::TypeBuilder<Checkpoint>& t);

 private:
  // The crown's own start-up work, once, also when it is taken before its first frame.
  void Collect();
  engine::Camera* SceneCamera() const;
  void ResetAnimations();
  void ResetPlayAnimators();

  bool collected_ = false;
};

}  // namespace Veltor
