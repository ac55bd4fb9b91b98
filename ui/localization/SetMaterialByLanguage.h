#pragma once
// Gives the renderer on its object the material drawn for the current language (signs with text
// baked into a texture). Chosen once, when it first starts.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Material.h"

namespace Veltor::NewUI {

class SetMaterialByLanguage : public engine::Behaviour {
 public:
  std::shared_ptr<engine::Material> simplifiedChinese;
  std::shared_ptr<engine::Material> traditionalChinese;
  std::shared_ptr<engine::Material> otherLanguage;

  void Start() override;

  static void Reflect(engine::TypeBuilder<SetMaterialByLanguage>& t) {
    t.Field("simplifiedChinese", &SetMaterialByLanguage::simplifiedChinese)
        .Field("traditionalChinese", &SetMaterialByLanguage::traditionalChinese)
        .Field("otherLanguage", &SetMaterialByLanguage::otherLanguage);
  }
};

}  // namespace Veltor::NewUI
