#include "engine/render/Sprite.h"

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
  if (!texture) {
    Log::Error("Sprite: no texture given");
    return nullptr;
  }
  auto s = std::make_shared<Sprite>(texture->Name());
  s->texture_ = std::move(texture);
  s->rect_ = rect;
  s->pivot_ = pivot;
  s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
  return s;
}

void Sprite::SetBorder(Vector4 b) {
  auto clamp = [](float v, float max) { return v < 0 || v != v ? 0.0f : (v > max ? max : v); };
  border_ = {clamp(b.x, rect_.width), clamp(b.y, rect_.height), clamp(b.z, rect_.width), clamp(b.w, rect_.height)};
}

std::shared_ptr<Sprite> Sprite::LoadFile(const std::filesystem::path& file) {
  auto t = Texture2D::LoadFile(file);
  if (!t) return nullptr;
  // Signs and icons on the track are seen far smaller than their pictures: without mipmaps they shimmer.
  t->filterMode = FilterMode::Trilinear;
  Rect r(0, 0, static_cast<float>(t->Width()), static_cast<float>(t->Height()));
  return Create(std::move(t), r);
}

}  // namespace engine
