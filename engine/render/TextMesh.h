#pragma once
// A 3D text label drawn with a small built-in block font (no font files), in the object's xy plane
// facing -z. One font pixel is characterSize / 10 units, so a line is about 1.2 × characterSize tall.
#include <memory>
#include <string>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextAnchor.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

class TextMesh final : public Renderer {
 public:
  TextMesh();

  std::string text;
  Color color = Color::White();
  float characterSize = 1.0f;
  float lineSpacing = 1.0f;
  TextAnchor anchor = TextAnchor::UpperLeft;
  TextAlignment alignment = TextAlignment::Left;

  // The mesh of the current text (rebuilt when the text or layout changed).
  const Mesh* TextMeshData() const { return DrawMesh(); }

 protected:
  const Mesh* DrawMesh() const override;
  Color Tint() const override { return color; }
  std::shared_ptr<Material> FallbackMaterial() const override { return Material::DefaultSpriteMaterial(); }

 private:
  mutable std::shared_ptr<Mesh> mesh_;
  mutable std::string builtText_;
  mutable float builtSize_ = 0, builtSpacing_ = 0;
  mutable TextAnchor builtAnchor_ = TextAnchor::UpperLeft;
  mutable TextAlignment builtAlignment_ = TextAlignment::Left;
  mutable bool built_ = false;
};

}  // namespace engine
