/*
 * Holds a material's shader name, property maps, keywords and render queue, and builds materials
 * from JSON. LoadFile reads a whole file into memory and hands the text to ParseJson, which fills
 * a new "Standard" material through the ordinary setters and gives null at the first malformed
 * member. The order in which ParseJson reads members decides which one wins when two set the same
 * thing. The two default materials are single shared objects, so a change made through one holder
 * shows for the others.
 */
#include "engine/render/Material.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/data/JsonText.h"
#include "engine/render/Texture2D.h"

// ".mat.json" documents:
//   { "shader": "Standard", "color": [r, g, b, a], "emissionColor": [r, g, b, a],
//     "keywords": ["_EMISSION"], "renderQueue": 2000 | "transparent": true,
//     "mainTexture": "Textures/name", "colors": {"_Prop": [r, g, b, a]}, "floats": {"_Prop": 0.5} }
// Every member is optional; colours may give three components (alpha 1).

namespace engine {
namespace {
const Logger kLog("Material");
}  // namespace

Material::Material(std::string shader, std::string name) : Asset(std::move(name)), shader_(std::move(shader)) {
  // Only construction derives the queue from the shader name; a later SetShader leaves the queue
  // alone.
  if (shader_ == "Sprites/Default") renderQueue_ = TransparentQueue;
}

// Properties and keywords become independent, but the textures are shared pointers, so both
// materials refer to the same texture objects.
Material::Material(const Material& other)
    : Asset(other.Name() + " (Instance)"),
      shader_(other.shader_),
      colors_(other.colors_),
      floats_(other.floats_),
      textures_(other.textures_),
      keywords_(other.keywords_),
      renderQueue_(other.renderQueue_) {}

void Material::SetShader(std::string shader) {
  shader_ = std::move(shader);
}

// The maps compare with std::less<>, so a string_view is looked up without building a std::string.
Color Material::GetColor(std::string_view name) const {
  auto it = colors_.find(name);
  if (it != colors_.end()) return it->second;
  return name == "_Color" ? Color::White() : Color::Black();
}
void Material::SetColor(std::string_view name, Color c) {
  colors_.insert_or_assign(std::string(name), c);
}

float Material::GetFloat(std::string_view name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}
void Material::SetFloat(std::string_view name, float v) {
  floats_.insert_or_assign(std::string(name), v);
}

// Null means either that the texture was never set or that it was set to null; HasProperty tells
// the two apart.
std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second;
}
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> t) {
  textures_.insert_or_assign(std::string(name), std::move(t));
}

// "_Color" counts even when unset because GetColor has a white default for it.
bool Material::HasProperty(std::string_view name) const {
  return colors_.count(name) || floats_.count(name) || textures_.count(name) || name == "_Color";
}

void Material::EnableKeyword(std::string_view keyword) {
  keywords_.emplace(keyword);
}
void Material::DisableKeyword(std::string_view keyword) {
  auto it = keywords_.find(keyword);
  if (it != keywords_.end()) keywords_.erase(it);
}
bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return keywords_.count(keyword) > 0;
}

namespace {
// A number beyond a float would read as an infinity (or NaN) that spreads through every blend.
bool ReadFloat(const nlohmann::json& j, float& out) {
  if (!j.is_number()) return false;
  const double d = j.get<double>();
  // The range is checked while the value is still a double, because converting one beyond float's
  // range is undefined. 1e39 is refused, for example.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(d);
  return true;
}
bool ReadColor(const nlohmann::json& j, Color& out) {
  if (!j.is_array() || j.size() < 3 || j.size() > 4) return false;
  // Alpha starts at 1, so [1, 0.5, 0] gives (1, 0.5, 0, 1). The result is written only after each
  // component has passed.
  float v[4] = {0, 0, 0, 1};
  for (size_t i = 0; i < j.size(); ++i)
    if (!ReadFloat(j[i], v[i])) return false;
  out = Color(v[0], v[1], v[2], v[3]);
  return true;
}
}  // namespace

std::shared_ptr<Material> Material::ParseJson(const std::string& text, const std::string& name) {
  auto doc = engine::JsonText::ParseOrDiscarded(text);
  if (doc.is_discarded() || !doc.is_object()) {
    kLog.ErrorF("{}: not a JSON object", name);
    return nullptr;
  }
  // Returns a null pointer constant, so "return bad(...)" logs and leaves ParseJson in one step.
  auto bad = [&](const char* member) {
    kLog.ErrorF("{}: bad value for \"{}\"", name, member);
    return nullptr;
  };
  auto m = std::make_shared<Material>("Standard", name);
  if (doc.contains("shader")) {
    if (!doc["shader"].is_string()) return bad("shader");
    m->SetShader(doc["shader"].get<std::string>());
    // SetShader does not touch the queue, so the sprite shader's default is set here, early enough
    // for "transparent" and "renderQueue" to override it.
    if (m->Shader() == "Sprites/Default") m->SetTransparent(true);
  }
  Color c;
  if (doc.contains("color")) {
    if (!ReadColor(doc["color"], c)) return bad("color");
    m->SetMainColor(c);
  }
  if (doc.contains("emissionColor")) {
    if (!ReadColor(doc["emissionColor"], c)) return bad("emissionColor");
    m->SetColor("_EmissionColor", c);
  }
  // Read after "color" and "emissionColor", so a "_Color" or "_EmissionColor" entry in here
  // replaces theirs.
  if (doc.contains("colors")) {
    if (!doc["colors"].is_object()) return bad("colors");
    for (auto& [k, v] : doc["colors"].items()) {
      if (!ReadColor(v, c)) return bad("colors");
      m->SetColor(k, c);
    }
  }
  if (doc.contains("floats")) {
    if (!doc["floats"].is_object()) return bad("floats");
    for (auto& [k, v] : doc["floats"].items()) {
      float f = 0;
      if (!ReadFloat(v, f)) {
        // Logged directly instead of through bad(), so that the message can name the inner key.
        kLog.ErrorF("{}: bad value for \"floats\".\"{}\"", name, k);
        return nullptr;
      }
      m->SetFloat(k, f);
    }
  }
  if (doc.contains("keywords")) {
    if (!doc["keywords"].is_array()) return bad("keywords");
    for (auto& k : doc["keywords"]) {
      if (!k.is_string()) return bad("keywords");
      m->EnableKeyword(k.get<std::string>());
    }
  }
  if (doc.contains("transparent")) {
    if (!doc["transparent"].is_boolean()) return bad("transparent");
    m->SetTransparent(doc["transparent"].get<bool>());
  }
  // Comes last, so an explicit queue beats "transparent": true with 2450 ends at 2450, which
  // IsTransparent counts as opaque. A number written as 2000.0 is refused because it is not a JSON
  // integer.
  if (doc.contains("renderQueue")) {
    if (!doc["renderQueue"].is_number_integer()) return bad("renderQueue");
    m->SetRenderQueue(doc["renderQueue"].get<int>());
  }
  if (doc.contains("mainTexture")) {
    if (!doc["mainTexture"].is_string()) return bad("mainTexture");
    auto t = Resources::Load<Texture2D>(doc["mainTexture"].get<std::string>());
    if (t) m->SetMainTexture(t);  // a missing picture is logged by Resources; the colour still shows
  }
  return m;
}

std::shared_ptr<Material> Material::LoadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    kLog.ErrorF("cannot open {}", file.string());
    return nullptr;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  std::string name = file.filename().string();
  // Cuts at the first dot, not the last, so "Rock.mat.json" becomes "Rock".
  if (auto dot = name.find('.'); dot != std::string::npos) name.resize(dot);
  return ParseJson(ss.str(), name);
}

std::shared_ptr<Material> Material::DefaultMaterial() {
  // Made on the first call; the static pointer then keeps it alive until the program ends.
  static auto m = std::make_shared<Material>("Standard", "Default-Material");
  return m;
}

std::shared_ptr<Material> Material::DefaultSpriteMaterial() {
  static auto m = std::make_shared<Material>("Sprites/Default", "Sprites-Default");
  return m;
}

}  // namespace engine
