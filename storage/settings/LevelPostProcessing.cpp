/*
 * Applies the saved post-processing option to the volumes of one scene when the level starts.
 */
#include "storage/settings/LevelPostProcessing.h"

#include "engine/core/GameObject.h"
#include "engine/render/PostProcessVolume.h"
#include "storage/FunctionHelper.h"

namespace Veltor::NewUI {

void LevelPostProcessing::Start() {
  const bool on = FunctionHelper::GetBool(PrefKeys::GamePostProcessing.name);
  engine::Scene* scene = GetGameObject()->GetScene();
  // Volumes of other scenes are skipped and keep their state.
  for (engine::PostProcessVolume* volume : engine::PostProcessVolume::All())
    if (volume->GetGameObject()->GetScene() == scene) volume->SetEnabled(on);
}

}  // namespace Veltor::NewUI
