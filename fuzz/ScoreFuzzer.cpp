// Score documents, and the beat map made from every score that is accepted.
#include <cstddef>
#include <cstdint>

#include "engine/core/Log.h"
#include "fuzz/FuzzSetup.h"
#include "tools/musicgen/BeatMap.h"
#include "tools/musicgen/ScoreReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Log::SetConsoleEnabled(false);
    return true;
  }();
  (void)quiet;
  auto score = musicgen::ScoreReader::ReadText(fuzz::Text(data, size), "Fuzz");
  if (score) (void)musicgen::BeatMap::Text(*score);
  return 0;
}
