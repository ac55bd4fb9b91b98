// Tap records given to --replay.
#include <cstddef>
#include <cstdint>

#include "app/TapLog.h"
#include "engine/core/Log.h"
#include "fuzz/FuzzSetup.h"

// Parses each input as a tap record and drops the result without replaying it; console logging
// goes off on the first call.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Log::SetConsoleEnabled(false);
    return true;
  }();
  (void)quiet;
  (void)app::TapLog::Parse(fuzz::Text(data, size), "Fuzz");
  return 0;
}
