#pragma once
// PNG files of the picture tools. The encoder is fixed (stb_image_write at its default level), so
// the same pixels always give the same bytes, which the committed pictures are checked against.
#include <filesystem>
#include <string>

namespace pictools {

class PngEncoder {
 public:
  // Rows top first, `channels` (1 to 4) bytes a pixel; empty when the picture cannot be encoded.
  static std::string Encode(int width, int height, int channels, const unsigned char* pixels);
  // Writes the encoded picture; false with `error` ("<file>: cannot be written") when it cannot.
  static bool Write(const std::filesystem::path& file, int width, int height, int channels, const unsigned char* pixels,
                    std::string& error);
};

}  // namespace pictools
