#pragma once
// A rectangle of a texture with a pivot, drawn by sprite renderers.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Sprite final : public Asset {
 public:
  using Asset::Asset;
  // rect in texture pixels, pivot in 0..1 of the rect (0.5, 0.5 is the centre).
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.0f);
  // The whole picture of a PNG/JPG file, centred. A "NAME.sprite.json" beside it may give
  // {"border": [left, bottom, right, top], "pixelsPerUnit": 100, "pivot": [0.5, 0.5]}; when that
  // file cannot be read the picture is refused (logged with the file and the field).
  static std::shared_ptr<Sprite> LoadFile(const std::filesystem::path& file);

  const std::shared_ptr<Texture2D>& GetTexture() const { return texture_; }
  Rect GetRect() const { return rect_; }
  Vector2 Pivot() const { return pivot_; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  // Size in world units.
  Vector2 Size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
  // Nine-slice borders in pixels (left, bottom, right, top), clamped to the rect; zero: none.
  Vector4 Border() const { return border_; }
  void SetBorder(Vector4 border);
  // Transparent margins cut away from the rect when it was packed (left, bottom, right, top).
  Vector4 Padding() const { return padding_; }
  void SetPadding(Vector4 padding) { padding_ = padding; }

 private:
  std::shared_ptr<Texture2D> texture_;
  Rect rect_;
  Vector2 pivot_{0.5f, 0.5f};
  float pixelsPerUnit_ = 100.0f;
  Vector4 border_;
  Vector4 padding_;
};

}  // namespace engine
