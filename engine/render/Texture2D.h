#pragma once
// A picture in memory (RGBA, 8 bits per channel, rows from the bottom up), uploaded on first use.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/render/Texture.h"

namespace engine {

class Texture2D final : public Texture {
 public:
  Texture2D(int width, int height, std::string name = {});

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

  const std::vector<uint8_t>& Data() const { return rgba_; }

  static std::shared_ptr<Texture2D> WhiteTexture();

 private:
  // `label` names the picture in messages: its file, when there is one.
  bool Decode(const std::string& bytes, const std::string& label);

  std::vector<uint8_t> rgba_;
};

}  // namespace engine
