/*
 * Holds the sprite, tint and flips that game code sets, and answers the base class's draw hooks
 * from them. The quad is cached in mutable members because DrawMesh is const.
 */
#pragma once
// Draws a sprite as a quad in the object's xy plane, facing -z, tinted by its colour.
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer final : public Renderer {
 public:
  static void Reflect(TypeBuilder<SpriteRenderer>& t);
  SpriteRenderer();

  const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite);
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;

 protected:
  const Mesh* DrawMesh() const override;
  Color Tint() const override { return color; }
  // The texture comes from the sprite, so renderers can share one material and still show
  // different pictures.
  const Texture* TextureOverride() const override { return sprite_ ? sprite_->GetTexture().get() : nullptr; }
  std::shared_ptr<Material> FallbackMaterial() const override { return Material::DefaultSpriteMaterial(); }

 private:
  std::shared_ptr<Sprite> sprite_;
  mutable std::shared_ptr<Mesh> quad_;
  // Only compared with the current sprite, never dereferenced, and it does not keep the sprite
  // alive.
  mutable const Sprite* builtFor_ = nullptr;
  mutable bool builtFlipX_ = false, builtFlipY_ = false;
};

}  // namespace engine
