#pragma once
// How a surface looks: a shader by name and named properties ("_Color", "_EmissionColor",
// "_MainTex", "_Glossiness"...), shader keywords ("_EMISSION") and a render queue. Materials are
// shared: every renderer using one shows a change to it.
//
// Shaders: "Standard" (lit), "Unlit" (colour and texture only), "Sprites/Default" (unlit,
// transparent). A render queue of 2500 or more draws after the opaque queue, blended by alpha.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Asset.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace engine {

class Material final : public Asset {
 public:
  static constexpr int GeometryQueue = 2000;
  static constexpr int TransparentQueue = 3000;

  explicit Material(std::string shader = "Standard", std::string name = {});
  // An instance copy of another material ("<name> (Instance)").
  explicit Material(const Material& other);
  Material& operator=(const Material&) = delete;

  const std::string& Shader() const { return shader_; }
  void SetShader(std::string shader);
  bool IsLit() const { return shader_ == "Standard"; }

  Color MainColor() const { return GetColor("_Color"); }
  void SetMainColor(Color c) { SetColor("_Color", c); }
  std::shared_ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }

  // Unset colours read as black except "_Color" (white); unset floats as 0.
  Color GetColor(std::string_view name) const;
  void SetColor(std::string_view name, Color c);
  float GetFloat(std::string_view name) const;
  void SetFloat(std::string_view name, float v);
  std::shared_ptr<Texture> GetTexture(std::string_view name) const;
  void SetTexture(std::string_view name, std::shared_ptr<Texture> t);
  bool HasProperty(std::string_view name) const;

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;

  int RenderQueue() const { return renderQueue_; }
  void SetRenderQueue(int queue) { renderQueue_ = queue; }
  bool IsTransparent() const { return renderQueue_ >= 2500; }
  void SetTransparent(bool transparent) { renderQueue_ = transparent ? TransparentQueue : GeometryQueue; }

  // Reads a ".mat.json" document; see docs in Material.cpp. Errors are logged and give none.
  static std::shared_ptr<Material> ParseJson(const std::string& text, const std::string& name);
  static std::shared_ptr<Material> LoadFile(const std::filesystem::path& file);

  // Shared defaults: lit white, and the unlit transparent one for sprites and 3D text.
  static std::shared_ptr<Material> DefaultMaterial();
  static std::shared_ptr<Material> DefaultSpriteMaterial();

 private:
  std::string shader_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
  std::set<std::string, std::less<>> keywords_;
  int renderQueue_ = GeometryQueue;
};

}  // namespace engine
