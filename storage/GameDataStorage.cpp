#include "storage/GameDataStorage.h"

#include <algorithm>
#include <string>

#include "engine/prefs/Prefs.h"
#include "storage/ScrambledJson.h"

namespace Veltor::NewUI {
namespace {

std::string RecordKey(std::string_view key) {
  return std::string(GameDataStorage::DataNamePrefix) + std::string(key);
}

void Write(const std::string& recordKey, const GameDataStorage::LevelData& data) {
  nlohmann::ordered_json object;
  object["progress"] = data.progress;
  object["diamond"] = data.diamond;
  object["checkpoint"] = data.checkpoint;
  ScrambledJson::WriteObject(recordKey, object);
}

}  // namespace

GameDataStorage::LevelData::LevelData(std::int32_t progress, std::int32_t diamond, std::int32_t checkpoint)
    : progress(std::min(progress, MaxProgress)),
      diamond(std::min(diamond, MaxDiamond)),
      checkpoint(std::min(checkpoint, MaxCheckpoint)) {}

GameDataStorage::LevelData GameDataStorage::LevelData::Merge(const LevelData& d1, const LevelData& d2) {
  return LevelData(std::max(d1.progress, d2.progress), std::max(d1.diamond, d2.diamond),
                   std::max(d1.checkpoint, d2.checkpoint));
}

GameDataStorage::LevelData GameDataStorage::GetData(std::string_view key) {
  const std::string recordKey = RecordKey(key);
  if (!engine::Prefs::HasKey(recordKey)) {
    const LevelData zero;
    Write(recordKey, zero);
    return zero;
  }
  const auto object = ScrambledJson::ReadObject(recordKey);
  if (!object) return {};
  const auto progress = ScrambledJson::IntMember(*object, "progress", recordKey);
  const auto diamond = ScrambledJson::IntMember(*object, "diamond", recordKey);
  const auto checkpoint = ScrambledJson::IntMember(*object, "checkpoint", recordKey);
  if (!progress || !diamond || !checkpoint) return {};
  LevelData stored;
  stored.progress = *progress;
  stored.diamond = *diamond;
  stored.checkpoint = *checkpoint;
  return stored;
}

void GameDataStorage::StoreData(std::string_view key, const LevelData& value) {
  const LevelData stored = GetData(key);
  Write(RecordKey(key), LevelData::Merge(value, stored));
}

}  // namespace Veltor::NewUI
