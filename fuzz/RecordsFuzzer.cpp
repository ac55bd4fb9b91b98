// Stored records: a scrambled text in the store, read back as a level's record. The first byte
// picks the form: 0 scrambles the rest as JSON text (to reach the record reader behind the
// scrambler), anything else stores the rest as raw UTF-16 units (to reach the unscrambler).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/JsonText.h"
#include "engine/prefs/Prefs.h"
#include "fuzz/FuzzSetup.h"
#include "storage/GameDataStorage.h"
#include "storage/ScrambledJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool opened = [] {
    engine::Log::SetConsoleEnabled(false);
    auto dir = std::filesystem::temp_directory_path() / "linegame-fuzz-records";
    std::filesystem::create_directories(dir);
    engine::Prefs::Open((dir / "prefs.db").string());
    return true;
  }();
  (void)opened;
  if (size == 0) return 0;
  std::u16string stored;
  if (data[0] == 0) {
    nlohmann::ordered_json object;
    std::string error;
    if (!engine::JsonText::Parse(fuzz::Text(data + 1, size - 1), object, error)) return 0;
    stored = Veltor::NewUI::ScrambledJson::Scramble(object);
  } else {
    for (size_t i = 1; i + 1 < size; i += 2) stored.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  }
  const std::string key = std::string(Veltor::NewUI::GameDataStorage::DataNamePrefix) + "Fuzz";
  engine::Prefs::SetString(key, stored);
  (void)Veltor::NewUI::GameDataStorage::GetData(key);
  return 0;
}
