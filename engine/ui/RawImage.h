#pragma once
// A texture (a picture or a render texture) over the element's rectangle, showing the part of it
// given by uvRect (0..1 of the texture; a rect past 1 repeats when the texture wraps).
#include <memory>

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage final : public Graphic {
 public:
  std::shared_ptr<Texture> texture;
  Rect uvRect{0, 0, 1, 1};

  void OnPopulateMesh(UiMesh& mesh) override;
  const Texture* MainTexture() const override { return texture.get(); }
  void SetNativeSize();

  static void Reflect(TypeBuilder<RawImage>& t);

 protected:
  bool DetectChanges() override;

 private:
  const Texture* seenTexture_ = nullptr;
  Rect seenUv_{0, 0, 1, 1};
};

}  // namespace engine
