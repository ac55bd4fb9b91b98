/*
 * Builds sprites from textures, either directly through Create or from a picture file through
 * LoadFile. LoadFile loads the texture, reads the optional settings beside it, calls Create with
 * the full picture as rect, and sets the border last. A failure at any step yields null rather
 * than a half-configured sprite.
 */
#include "engine/render/Sprite.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/data/JsonText.h"

namespace engine {
namespace {
const Logger kLog("Sprite");
}  // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
  if (!texture) {
    kLog.Error("no texture given");
    return nullptr;
  }
  // The name is read here because the next line moves the texture pointer away.
  auto s = std::make_shared<Sprite>(texture->Name());
  s->texture_ = std::move(texture);
  s->rect_ = rect;
  s->pivot_ = pivot;
  // Size() divides by this value, so zero, negative and NaN inputs become 100.
  s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
  return s;
}

void Sprite::SetBorder(Vector4 b) {
  // v != v is true only for NaN, which becomes 0 like a negative border. On a rect 64 wide, a left
  // border of 80 becomes 64 and one of -3 becomes 0. The limits come from rect_, so the rect must
  // be set first.
  auto clamp = [](float v, float max) { return v < 0 || v != v ? 0.0f : (v > max ? max : v); };
  border_ = {clamp(b.x, rect_.width), clamp(b.y, rect_.height), clamp(b.z, rect_.width), clamp(b.w, rect_.height)};
}

namespace {

// Reads "NAME.sprite.json" beside the picture when there is one: nine-slice borders, pixels per
// unit and pivot. False (logged with the file and the field) when it is there but wrong.
bool ReadSpriteSettings(const std::filesystem::path& picture, Vector4& border, float& ppu, Vector2& pivot) {
  std::filesystem::path file = picture;
  // Only the last extension is replaced: "stop.png" looks for "stop.sprite.json".
  file.replace_extension(".sprite.json");
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened counts as absent: the caller's defaults stay and loading goes on.
  if (!in) return true;
  std::stringstream text;
  text << in.rdbuf();
  const Logger log("Render");
  const std::string name = file.generic_string();
  nlohmann::json j = engine::JsonText::ParseOrDiscarded(text.str());
  if (j.is_discarded() || !j.is_object()) {
    log.Error(name + ": not a JSON object");
    return false;
  }
  // A missing key succeeds and leaves the defaults in out. A wrong entry can leave out partly
  // filled, which is why it is given local arrays.
  auto numbers = [&](const char* key, size_t count, float* out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_array() || it->size() != count) {
      log.Error(name + ": field \"" + key + "\": expected " + std::to_string(count) + " numbers");
      return false;
    }
    for (size_t i = 0; i < count; ++i) {
      if (!(*it)[i].is_number()) {
        log.Error(name + ": field \"" + key + "\": expected " + std::to_string(count) + " numbers");
        return false;
      }
      out[i] = (*it)[i].get<float>();
    }
    return true;
  };
  float b[4] = {0, 0, 0, 0}, p[2] = {pivot.x, pivot.y}, u[1] = {ppu};
  // Unknown keys are refused, so a misspelt field is reported instead of silently ignored.
  for (const auto& [key, value] : j.items())
    if (key != "border" && key != "pivot" && key != "pixelsPerUnit") {
      log.Error(name + ": unknown field \"" + key + "\"");
      return false;
    }
  if (auto it = j.find("pixelsPerUnit"); it != j.end()) {
    // Written as a negated comparison on the float, so a tiny positive number that rounds to 0 is
    // refused too.
    if (!it->is_number() || !(it->get<float>() > 0)) {
      log.Error(name + ": field \"pixelsPerUnit\": expected a number above 0");
      return false;
    }
    u[0] = it->get<float>();
  }
  if (!numbers("border", 4, b) || !numbers("pivot", 2, p)) return false;
  // The outputs are assigned only after every field has passed.
  border = {b[0], b[1], b[2], b[3]};
  ppu = u[0];
  pivot = {p[0], p[1]};
  return true;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::LoadFile(const std::filesystem::path& file) {
  auto t = Texture2D::LoadFile(file);
  if (!t) return nullptr;
  Vector4 border;
  float ppu = 100;
  Vector2 pivot{0.5f, 0.5f};
  if (!ReadSpriteSettings(file, border, ppu, pivot)) return nullptr;
  // Signs and icons on the track are seen far smaller than their pictures: without mipmaps they shimmer.
  t->filterMode = FilterMode::Trilinear;
  // The size is taken before the texture is moved into Create.
  Rect r(0, 0, static_cast<float>(t->Width()), static_cast<float>(t->Height()));
  auto sprite = Create(std::move(t), r, pivot, ppu);
  sprite->SetBorder(border);
  return sprite;
}

}  // namespace engine
