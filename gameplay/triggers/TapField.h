#pragma once
// A marker on the track where the line should turn at a music time. A turn close enough in space
// and time counts as a hit and plays the perfect-tap effect; in autoplay the field turns the line
// itself when the line reaches its centre.
#include <memory>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/line/WorldResetHook.h"

namespace Veltor {

class TapField : public engine::Behaviour {
 public:
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  std::shared_ptr<engine::Sprite> defaultSprite;
  std::shared_ptr<engine::Material> defaultMaterial;
  float visibleTime = -100;
  float tapTime = 0;
  float tapDistance = 1;
  int colorIndex = 0;
  bool hasLine = true;
  bool tapped = false;
  bool isAuto = false;  // "auto" in documents
  static constexpr float tapTimeOffset = 0.25f;
  bool noEffect = false;
  std::vector<engine::Ref<engine::SpriteRenderer>> sprites;
  std::shared_ptr<engine::Template> perfectTap;
  engine::Ref<engine::BoxCollider> autoTrigger;

  static constexpr const char* PerfectTapPath = "Prefabs/PerfectTap";
  // Height of the perfect-tap effect above the line's top face.
  static constexpr float effectLift = 0.02f;

  // Squared distance between the field and the line player.
  float distance() const;

  void InitField(bool autoplay);
  void SetColor(const std::vector<engine::Color>& colors);
  void AddTrigger(engine::Vector3 size);
  void SetAppearance(bool active);
  void Trigger();
  engine::Routine ShowEffect();
  void ChangeLineDirection();

  void Update() override;
  void LateUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnDestroy() override;
  static void Reflect(engine::TypeBuilder<TapField>& t);

 private:
  void StopListening();
  bool listening_ = false;
  // Game time of the last frame, when the line last moved.
  static inline double lastFrameTime_ = -1;
  static const WorldResetHook resetHook_;
};

}  // namespace Veltor
