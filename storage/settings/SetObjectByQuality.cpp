/*
 * Walks the configured entries once at start and simplifies those whose lowest quality lies above
 * the current level. What happens to the target depends on the entry's type; afterwards a
 * replacement may be switched on.
 */
#include "storage/settings/SetObjectByQuality.h"

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "storage/settings/WaterSurface.h"

namespace Veltor::NewUI {
namespace {
const engine::Logger kLog("SetObjectByQuality");
}

void SetObjectByQuality::Start() {
  const int current = engine::QualitySettings::GetQualityLevel();
  // The comparison is strict: at level 2 a High entry (2) stays as it is, while an Ultra entry (3)
  // is simplified.
  for (const QualityObject& entry : qualityObjects)
    if (static_cast<int>(entry.lowestQuality) > current) Simplify(entry);
}

void SetObjectByQuality::Simplify(const QualityObject& entry) {
  engine::GameObject* target = entry.targetObject;
  if (!target) {
    kLog.Warning("an entry has no target object; it is skipped");
    return;
  }
  switch (entry.type) {
    case ObjectType::WholeObject:
      target->SetActive(false);
      break;
    case ObjectType::WaterSurface: {
      bool found = false;
      for (const auto& component : target->Components()) {
        auto* water = dynamic_cast<WaterSurface*>(component.get());
        if (!water) continue;
        water->GenerateSurfaceOnce();
        // WaterSurface does not derive from Behaviour, so switching off needs a second cast, made
        // from the component itself.
        if (auto* behaviour = dynamic_cast<engine::Behaviour*>(component.get())) behaviour->SetEnabled(false);
        found = true;
        break;
      }
      if (!found) kLog.WarningF("\"{}\" has no water surface to freeze", target->Name());
      break;
    }
    case ObjectType::MeshOnly:
      if (auto* mesh = target->GetComponent<engine::MeshRenderer>()) mesh->SetEnabled(false);
      break;
  }
  // A replacer on a SetDisplay entry is left untouched.
  if (entry.method == Method::Replace && entry.replacer) entry.replacer->SetActive(true);
  engine::Log::Info("Game object [" + target->Name() + "] is set according to current quality.");
}

}  // namespace Veltor::NewUI
