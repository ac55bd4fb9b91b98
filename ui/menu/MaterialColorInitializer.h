/*
 * Pairs materials with colours in a list filled from scene data; Init applies the pairs in order,
 * so a material listed twice ends up with the later colour.
 */
#pragma once
// Sets a list of materials to authored colours when a scene event asks.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace Veltor::NewUI {

class MaterialColorInitializer : public engine::Behaviour {
 public:
  struct ColorModule {
    std::shared_ptr<engine::Material> material;
    // An entry that names no colour turns its material white.
    engine::Color color = engine::Color::White();

    void SetColor() const {
      // An entry without a material is skipped and the rest still apply.
      if (material) material->SetMainColor(color);
    }

    static void Reflect(engine::TypeBuilder<ColorModule>& t) {
      t.Field("material", &ColorModule::material).Field("color", &ColorModule::color);
    }
  };

  std::vector<ColorModule> modules;

  void Init() {
    for (const ColorModule& module : modules) module.SetColor();
  }

  static void Reflect(engine::TypeBuilder<MaterialColorInitializer>& t) {
    t.Field("modules", &MaterialColorInitializer::modules).Method("Init", &MaterialColorInitializer::Init);
  }
};

}  // namespace Veltor::NewUI
