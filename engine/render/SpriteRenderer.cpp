/*
 * Gives the renderer base a quad shaped by the current sprite and flips. The quad is built when
 * drawing first asks for it and reused until the sprite pointer or a flip changes; colour is not
 * part of it, as it travels separately as the tint.
 */
#include "engine/render/SpriteRenderer.h"

namespace engine {

SpriteRenderer::SpriteRenderer() {
  SetSharedMaterial(Material::DefaultSpriteMaterial());
}

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite) {
  sprite_ = std::move(sprite);
}

const Mesh* SpriteRenderer::DrawMesh() const {
  if (!sprite_ || !sprite_->GetTexture()) return nullptr;
  if (quad_ && builtFor_ == sprite_.get() && builtFlipX_ == flipX && builtFlipY_ == flipY) return quad_.get();
  if (!quad_) quad_ = std::make_shared<Mesh>("Sprite");
  const Sprite& s = *sprite_;
  Vector2 size = s.Size();
  // Puts the pivot at the object's origin: a 2 by 1 sprite with a centred pivot spans x -1 to 1
  // and y -0.5 to 0.5.
  float x0 = -s.Pivot().x * size.x, y0 = -s.Pivot().y * size.y;
  float x1 = x0 + size.x, y1 = y0 + size.y;
  // Swapping positions while the texture coordinates stay mirrors the picture within the same
  // area. One flip also reverses the triangle winding.
  if (flipX) std::swap(x0, x1);
  if (flipY) std::swap(y0, y1);
  const Rect r = s.GetRect();
  float tw = static_cast<float>(s.GetTexture()->Width()), th = static_cast<float>(s.GetTexture()->Height());
  float u0 = r.x / tw, u1 = (r.x + r.width) / tw, v0 = r.y / th, v1 = (r.y + r.height) / th;
  Vector3 n(0, 0, -1);
  quad_->Clear();
  quad_->SetVertices({{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}});
  quad_->SetNormals({n, n, n, n});
  quad_->SetUv({{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}});
  // Sprites are seen from both sides (the GL backend draws transparent queues without culling).
  quad_->SetTriangles({0, 1, 2, 0, 2, 3});
  builtFor_ = sprite_.get();
  builtFlipX_ = flipX;
  builtFlipY_ = flipY;
  return quad_.get();
}

}  // namespace engine
