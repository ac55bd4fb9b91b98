#pragma once
// An image that fills a nine-sliced sprite along one axis without squashing its borders: the fill
// first reveals the start border, then stretches the middle, then reveals the end border.
#include <array>

#include "engine/data/TypeBuilder.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"

namespace Veltor::NewUI {

class ExtendImage : public engine::Image {
 public:
  std::array<engine::Vector2, 4> s_VertScratch{};
  std::array<engine::Vector2, 4> s_UVScratch{};

  void OnPopulateMesh(engine::UiMesh& mesh) override;

  static void Reflect(engine::TypeBuilder<ExtendImage>& t) { t.Base<engine::Image>(); }

 private:
  void PopulateSlicedFill(engine::UiMesh& mesh);
};

}  // namespace Veltor::NewUI
