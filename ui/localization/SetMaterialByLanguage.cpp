/*
 * Picks one of three materials by the current language and puts it on the renderer of the same
 * object. It does not subscribe to language changes, so a later change leaves the material as it
 * is.
 */
#include "ui/localization/SetMaterialByLanguage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "storage/GameLanguageManager.h"

namespace Veltor::NewUI {

void SetMaterialByLanguage::Start() {
  auto* renderer = GetComponent<engine::Renderer>();
  if (!renderer) {
    engine::Log::WarningF("[SetMaterialByLanguage] \"{0}\" has no renderer; its material stays.",
                          GetGameObject()->Name());
    return;
  }
  switch (GameLanguageManager::CurrentLanguage()) {
    case Language::zh_tw:
      renderer->SetSharedMaterial(traditionalChinese);
      break;
    case Language::zh_cn:
      renderer->SetSharedMaterial(simplifiedChinese);
      break;
    // Takes the languages without a case of their own, such as en_us and vi_vn, and also
    // unspecified.
    default:
      renderer->SetSharedMaterial(otherLanguage);
      break;
  }
}

}  // namespace Veltor::NewUI
