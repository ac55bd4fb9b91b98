#include "storage/GemCountStruct.h"

#include <limits>
#include <optional>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "storage/PrefKeys.h"
#include "storage/ScrambledJson.h"

namespace Veltor::NewUI {
namespace {

std::optional<std::string_view> KeyOf(std::int32_t type) {
  if (type == 0) return PrefKeys::DiamondCount;
  if (type == 1) return PrefKeys::CrownCount;
  engine::Log::Error("Unknown gem type.");
  return std::nullopt;
}

std::int32_t ReadCount(std::string_view key) {
  const auto object = ScrambledJson::ReadObject(key);
  if (!object) return 0;
  return ScrambledJson::IntMember(*object, "count", key).value_or(0);
}

void WriteCount(std::string_view key, std::int32_t count) {
  nlohmann::ordered_json object;
  object["count"] = count;
  ScrambledJson::WriteObject(key, object);
}

}  // namespace

void GemCountStruct::Add(std::int32_t type) {
  const auto key = KeyOf(type);
  if (!key) return;
  std::int32_t count = 1;
  if (engine::Prefs::HasKey(*key)) {
    const std::int32_t stored = ReadCount(*key);
    if (stored == std::numeric_limits<std::int32_t>::max()) {
      engine::Log::WarningF("Gem counter \"{0}\" is at its largest value and stays there.", *key);
      count = stored;
    } else {
      count = stored + 1;
    }
  }
  WriteCount(*key, count);
  engine::Prefs::Save();
}

std::int32_t GemCountStruct::Get(std::int32_t type) {
  const auto key = KeyOf(type);
  if (!key || !engine::Prefs::HasKey(*key)) return 0;
  return ReadCount(*key);
}

void GemCountStruct::InitializeKeys() {
  if (!engine::Prefs::HasKey(PrefKeys::DiamondCount)) {
    WriteCount(PrefKeys::DiamondCount, 0);
    engine::Log::Info("Initialized diamond key.");
  }
  if (!engine::Prefs::HasKey(PrefKeys::CrownCount)) {
    WriteCount(PrefKeys::CrownCount, 0);
    engine::Log::Info("Initialized crown key.");
  }
}

}  // namespace Veltor::NewUI
