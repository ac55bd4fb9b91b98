// OGG (and any other audio file libsndfile takes), decoded as a level's music is.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Decoded at once, on this thread, as headless runs do; no device is needed for that.
  engine::Application::SetHeadless(true);
  engine::Log::SetConsoleEnabled(false);
  // Clips read files: the input goes to one of this process's own.
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("linegame-fuzz-ogg-" + std::to_string(::getpid()) + ".ogg");
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  auto clip = engine::AudioClip::FromFile(file);
  (void)clip->WaitForLoad();
  (void)clip->Samples();
  return 0;
}
