// Lyrics documents, as a level's lyrics manager reads them.
#include <cstddef>
#include <cstdint>

#include "engine/core/Log.h"
#include "fuzz/FuzzSetup.h"
#include "presentation/lyrics/LyricDocumentReader.h"

// Reads each input into a fresh root and ignores the outcome, so only the reading itself is
// exercised; console logging is silenced once, on the first call.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Log::SetConsoleEnabled(false);
    return true;
  }();
  (void)quiet;
  LyricDataRoot root;
  (void)LyricDocumentReader::Read(fuzz::Text(data, size), {}, root, "Fuzz.ttml");
  return 0;
}
