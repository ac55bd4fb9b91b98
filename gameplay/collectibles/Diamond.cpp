/*
 * Takes a diamond from pick-up to possible return. Start caches its components and makes a fake
 * one solid; contact with the line leads to Collect, which counts the diamond, hides it and offers
 * it to the resumption keepers. The object is hidden, not destroyed, so that Resume can show it
 * again. Got changes together with the renderer and collider.
 */
#include "gameplay/collectibles/Diamond.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/render/QualitySettings.h"
#include "gameplay/checkpoints/DiamondResumptionList.h"
#include "gameplay/line/MainLine.h"
#include "storage/GemCountStruct.h"

namespace Veltor {

void Diamond::Resume() {
  // Only this object's own state is put back; the line's DiamondCount is not lowered here.
  Got = false;
  if (MeshRenderer) MeshRenderer->SetEnabled(true);
  if (Collider) Collider->SetEnabled(true);
}

void Diamond::Start() {
  Effect = engine::Resources::Load<engine::Template>(EffectPath);
  Collider = GetComponent<engine::Collider>();
  MeshRenderer = GetComponent<engine::MeshRenderer>();
  Player = MainLine::Instance();
  // AutoSize replaces both Size and the scale from the scene with 1.
  GetTransform()->SetLocalScale(AutoSize ? engine::Vector3(1, 1, 1) : Size);
  if (fake) {
    GetGameObject()->SetTag("Wall");
    if (Collider)
      Collider->SetIsTrigger(false);
    else
      engine::Log::ErrorF("Fake diamond \"{}\" has no collider to block the line with", GetGameObject()->Name());
  }
}

void Diamond::Update() {
  GetTransform()->Rotate(engine::Vector3::Up(), 45.0f * engine::Time::DeltaTime(), engine::Space::Self);
}

void Diamond::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("line") || Got || fake) return;
  // Start may have run before a line was available, so the lookup is tried again.
  if (!Player) Player = MainLine::Instance();
  if (!Player) {
    engine::Log::Error("A diamond was touched, but the scene has no line player to count it");
    return;
  }
  Collect(*Player);
}

void Diamond::Collect(MainLine& line) {
  ++line.DiamondCount;
  // Quality level 0 or an unloaded template skips just the effect; the pick-up still counts.
  if (engine::QualitySettings::GetQualityLevel() > 0 && Effect)
    engine::Instantiate(*Effect, GetTransform()->Position(), engine::Quaternion::Euler(-90, 0, 0));

  if (MeshRenderer) MeshRenderer->SetEnabled(false);
  if (Collider) Collider->SetEnabled(false);
  Got = true;

  for (DiamondResumptionList* keeper : engine::FindObjectsOfType<DiamondResumptionList>(true))
    keeper->AddDiamondResumption(*this);

  // The stamp is set after the keepers were told, so one that reads it inside AddDiamondResumption
  // sees the previous value. Slots 1 and 2 filled give 2; no crowns, or a gap in the slots, leave
  // the old stamp.
  if (line.Checkpoint1 && !line.Checkpoint2 && !line.Checkpoint3)
    CheckpointCount = 1;
  else if (line.Checkpoint1 && line.Checkpoint2 && !line.Checkpoint3)
    CheckpointCount = 2;
  else if (line.Checkpoint1 && line.Checkpoint2 && line.Checkpoint3)
    CheckpointCount = 3;

  NewUI::GemCountStruct::Add(0);
  engine::Log::InfoF("Current diamond count: {0}.", NewUI::GemCountStruct::Get(0));
}

void Diamond::Reflect(engine::TypeBuilder<Diamond>& t) {
  t.Field("Size", &Diamond::Size)
      .Field("AutoSize", &Diamond::AutoSize)
      .Field("fake", &Diamond::fake)
      .Method("Resume", &Diamond::Resume);
}

}  // namespace Veltor
