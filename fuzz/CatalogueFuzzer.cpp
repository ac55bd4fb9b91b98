// Level catalogue documents, as read at --list-levels and at start.
#include <cstddef>
#include <cstdint>

#include "engine/core/Log.h"
#include "fuzz/FuzzSetup.h"
#include "storage/LevelDataStorage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Log::SetConsoleEnabled(false);
    return true;
  }();
  (void)quiet;
  (void)Veltor::NewUI::LevelDataStorage::FromJson(fuzz::Text(data, size), "Fuzz");
  return 0;
}
