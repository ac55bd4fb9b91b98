#pragma once
// A UI image that glows in the line's colour while the player's highlight option is on; with it off
// the image stays transparent whatever the line does.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"

namespace Veltor::NewUI {

class HighlightColor : public engine::Behaviour {
 public:
  std::shared_ptr<engine::Material> lineMaterial;
  engine::Ref<engine::Image> image;
  bool Highlight = false;

  void Start() override;
  void Update() override;

  static void Reflect(engine::TypeBuilder<HighlightColor>& t) {
    t.Field("lineMaterial", &HighlightColor::lineMaterial).Field("image", &HighlightColor::image);
  }
};

}  // namespace Veltor::NewUI
