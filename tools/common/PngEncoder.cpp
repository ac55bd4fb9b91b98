/*
 * Turns raw pixels into PNG bytes in memory through stb_image_write, and optionally saves them to
 * a file. Write goes through Encode, so a saved file holds the same bytes Encode returns.
 */
#include "tools/common/PngEncoder.h"

#include <fstream>

// Private to this file (static), so the tools need not link the render module for it.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wpedantic"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace pictools {
namespace {

// Appends, because the library may hand over its output in more than one piece.
void Collect(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

}  // namespace

std::string PngEncoder::Encode(int width, int height, int channels, const unsigned char* pixels) {
  std::string bytes;
  // The stride of width * channels means rows must be packed without padding.
  if (!stbi_write_png_to_func(Collect, &bytes, width, height, channels, pixels, width * channels)) bytes.clear();
  return bytes;
}

bool PngEncoder::Write(const std::filesystem::path& file, int width, int height, int channels,
                       const unsigned char* pixels, std::string& error) {
  const std::string bytes = Encode(width, height, channels, pixels);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Writing zero bytes succeeds, so a failed encoding has to be caught by the empty check.
  if (bytes.empty() || !out) {
    error = file.string() + ": cannot be written";
    return false;
  }
  return true;
}

}  // namespace pictools
