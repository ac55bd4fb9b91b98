#pragma once
// A picture in memory (8 bits per channel, rows from the bottom up), uploaded on first use. Most
// pictures keep RGBA; coverage masks such as glyph atlases keep alpha alone (a quarter of the bytes
// here and on the GPU) and read back as white with that alpha.
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/render/Texture.h"

namespace engine {

enum class TextureFormat { RGBA32, Alpha8 };

class Texture2D final : public Texture {
 public:
  Texture2D(int width, int height, std::string name = {}, TextureFormat format = TextureFormat::RGBA32);

  // Decodes PNG data; a picture that does not decode is logged and leaves this one as it was.
  bool LoadImage(const std::string& bytes);
  static std::shared_ptr<Texture2D> LoadFile(const std::filesystem::path& file);

  Color32 GetPixel32(int x, int y) const;  // clamped to the picture
  Color GetPixel(int x, int y) const { return Color(GetPixel32(x, y)); }
  void SetPixel(int x, int y, Color c);
  void SetPixels32(const std::vector<Color32>& pixels);
  // Marks the pixels as changed (they reach the GPU at the next draw).
  void Apply() { Touch(); }
  void Resize(int width, int height);
  // Replaces every pixel with bytes laid out as Data() (the size must match); false, logged, when not.
  bool LoadRawData(std::span<const uint8_t> bytes);

  TextureFormat Format() const { return format_; }
  static int BytesPerPixel(TextureFormat format) { return format == TextureFormat::Alpha8 ? 1 : 4; }
  // BytesPerPixel bytes per pixel, rows from the bottom up.
  const std::vector<uint8_t>& Data() const { return rgba_; }

  static std::shared_ptr<Texture2D> WhiteTexture();

 private:
  // `label` names the picture in messages: its file, when there is one.
  bool Decode(const std::string& bytes, const std::string& label);

  TextureFormat format_ = TextureFormat::RGBA32;
  std::vector<uint8_t> rgba_;
};

}  // namespace engine
