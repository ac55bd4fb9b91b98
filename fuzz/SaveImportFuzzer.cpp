// Backup documents given to the save tool's import.
#include <cstddef>
#include <cstdint>

#include "app/tools/linegame-save/StoreDocument.h"
#include "engine/core/Log.h"
#include "fuzz/FuzzSetup.h"

// Parses each input as a backup and discards the result, with no further import step; console
// logging is silenced on the first call only.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Log::SetConsoleEnabled(false);
    return true;
  }();
  (void)quiet;
  (void)linegame::save::StoreDocument::Parse(fuzz::Text(data, size), "Fuzz.json");
  return 0;
}
