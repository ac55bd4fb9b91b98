#pragma once
// A sprite (or, without one, a plain colour) over the element's rectangle, drawn simple
// (stretched, optionally keeping the sprite's aspect), sliced (nine cells: the borders keep their
// size), tiled (the centre repeats at the sprite's size) or filled (a share of the picture revealed
// horizontally, vertically or radially). Its preferred size is the sprite's size in canvas units.
#include <memory>

#include "engine/math/Vector4.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

class Image : public Graphic, public ILayoutElement {
 public:
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
  // fillOrigin values per method.
  enum class OriginHorizontal { Left = 0, Right = 1 };
  enum class OriginVertical { Bottom = 0, Top = 1 };
  enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
  enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
  enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

  std::shared_ptr<Sprite> sprite;
  // Drawn instead of `sprite` when set (sprite-swap transitions).
  std::shared_ptr<Sprite> overrideSprite;
  Type type = Type::Simple;
  bool preserveAspect = false;
  bool fillCenter = true;
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1;
  bool fillClockwise = true;
  int fillOrigin = 0;
  float pixelsPerUnitMultiplier = 1;

  const Sprite* ActiveSprite() const;
  // Sprite pixels per canvas unit: the sprite's pixels per unit over the canvas scaler's reference
  // pixels per unit, times the multiplier.
  float PixelsPerUnit() const;
  bool HasBorder() const;
  // Sizes the rectangle to the sprite's pixels (canvas units).
  void SetNativeSize();

  void OnPopulateMesh(UiMesh& mesh) override;
  const Texture* MainTexture() const override;

  // Sprite geometry helpers (all zero without a sprite): UVs as (x min, y min, x max, y max),
  // border and padding in pixels as (left, bottom, right, top).
  static Vector4 OuterUV(const Sprite* s);
  static Vector4 InnerUV(const Sprite* s);
  static Vector4 Border(const Sprite* s);
  static Vector4 Padding(const Sprite* s);

  float MinWidth() const override { return 0; }
  float PreferredWidth() const override;
  float MinHeight() const override { return 0; }
  float PreferredHeight() const override;

  static void Reflect(TypeBuilder<Image>& t);

 protected:
  bool DetectChanges() override;

 private:
  void PopulateSimple(UiMesh& m, bool preserveAspect);
  void PopulateSliced(UiMesh& m);
  void PopulateTiled(UiMesh& m);
  void PopulateFilled(UiMesh& m);
  struct Seen {
    const Sprite* sprite = nullptr;
    Type type{};
    bool preserveAspect = false, fillCenter = true, fillClockwise = true;
    FillMethod fillMethod{};
    float fillAmount = 0, ppuMultiplier = 0;
    int fillOrigin = 0;
    bool operator==(const Seen&) const = default;
  } seen_;
};

}  // namespace engine
