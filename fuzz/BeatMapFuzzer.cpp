// Beat maps, as the level builder reads them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "fuzz/FuzzSetup.h"
#include "tools/levelbuilder/BeatMapFile.h"

// Passes each input to the beat map parser as text and ignores both result and error; console
// logging is switched off once, on the first call.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Log::SetConsoleEnabled(false);
    return true;
  }();
  (void)quiet;
  std::string error;
  (void)levelbuilder::BeatMapFile::Parse(std::string(fuzz::Text(data, size)), "Fuzz", error);
  return 0;
}
