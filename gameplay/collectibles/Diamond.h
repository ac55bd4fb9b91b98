#pragma once
// A diamond on the track: the line collects it once per life; revival may bring it back. A fake one
// is a trap that kills the line like a wall.
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"

namespace Veltor {

class MainLine;

class Diamond : public engine::Behaviour {
 public:
  static constexpr std::string_view EffectPath = "Prefabs/DiamondEffect";

  engine::Vector3 Size{1, 1, 1};
  bool AutoSize = true;
  bool fake = false;
  // Crowns held when it was taken (1 to 3); revival at a crown up to this one brings it back.
  std::int32_t CheckpointCount = 0;
  bool Got = false;
  engine::Ref<MainLine> Player;
  std::shared_ptr<engine::Template> Effect;
  engine::Ref<engine::Collider> Collider;
  engine::Ref<engine::MeshRenderer> MeshRenderer;

  // Shows it again and lets it be taken again.
  void Resume();

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

  static void Reflect(engine::TypeBuilder<Diamond>& t);

 private:
  void Collect(MainLine& line);
};

}  // namespace Veltor
