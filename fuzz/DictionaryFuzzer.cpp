// Dictionary texts and the dictionary document that names them.
#include <cstddef>
#include <cstdint>

#include "engine/core/Log.h"
#include "fuzz/FuzzSetup.h"
#include "storage/GameDictionary.h"

// Runs each input through two readers, as a dictionary text and as a dictionary document, and
// discards both results; the first call turns console logging off.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Log::SetConsoleEnabled(false);
    return true;
  }();
  (void)quiet;
  const auto text = fuzz::Text(data, size);
  (void)Veltor::NewUI::GameDictionary::Parse(text, "Fuzz.txt");
  (void)Veltor::NewUI::GameDictionary::FromDocument(text, "Fuzz.dictionary.json");
  return 0;
}
