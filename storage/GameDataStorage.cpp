#include "storage/GameDataStorage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "storage/ScrambledJson.h"

namespace Veltor::NewUI {
namespace {

using Json = nlohmann::ordered_json;
using LevelData = GameDataStorage::LevelData;

// The record's members in their stored order, with the field and upper limit of each.
struct Member {
  const char* name;
  std::int32_t LevelData::*field;
  std::int32_t max;
};
constexpr std::array<Member, 3> kMembers{{{"progress", &LevelData::progress, LevelData::MaxProgress},
                                          {"diamond", &LevelData::diamond, LevelData::MaxDiamond},
                                          {"checkpoint", &LevelData::checkpoint, LevelData::MaxCheckpoint}}};

std::string RecordKey(std::string_view key) {
  return std::string(GameDataStorage::DataNamePrefix) + std::string(key);
}

// What is stored under a record key: each readable member, and the stored text of each member that
// cannot be read (kept so that a later store never loses it). Errors are logged here, once per read.
struct StoredRecord {
  LevelData data;
  std::array<std::optional<Json>, kMembers.size()> unreadable;
};

std::optional<StoredRecord> FromObject(const std::optional<Json>& object, const std::string& recordKey) {
  if (!object) return std::nullopt;
  StoredRecord stored;
  for (std::size_t i = 0; i < kMembers.size(); ++i) {
    if (const auto value = ScrambledJson::IntMember(*object, kMembers[i].name, recordKey)) {
      stored.data.*kMembers[i].field = *value;
    } else {
      stored.unreadable[i] = object->at(kMembers[i].name);
    }
  }
  return stored;
}

std::optional<StoredRecord> ReadStored(const std::string& recordKey) {
  return FromObject(ScrambledJson::ReadObject(recordKey), recordKey);
}

// The record stored as `value` in the file, as ReadStored reads it from the store.
std::optional<StoredRecord> FromValue(const engine::PrefStore::Value& value, const std::string& recordKey) {
  const auto* text = std::get_if<std::u16string>(&value);
  if (!text) {
    engine::Log::ErrorF("Stored value \"{0}\" is not a text; it reads as zero.", recordKey);
    return std::nullopt;
  }
  return FromObject(ScrambledJson::ParseObject(*text, recordKey), recordKey);
}

// An unreadable member that is still a number is compared as one, so that a record only improves;
// anything else holds no progress and gives way to the new value.
Json MergeUnreadable(const Json& stored, std::int32_t value, std::int32_t max) {
  if (!stored.is_number()) return value;
  const double best = std::min(std::max(static_cast<double>(value), stored.get<double>()), static_cast<double>(max));
  if (best == std::floor(best)) return static_cast<std::int32_t>(best);
  return stored;
}

Json ToJson(const LevelData& data) {
  Json object;
  for (const Member& m : kMembers) object[m.name] = data.*m.field;
  return object;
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
    // Only where the file has no record either: another game may have stored one since this one read.
    if (engine::Prefs::Store().Writable()) {
      engine::Prefs::Store().Update(recordKey, [](const engine::PrefStore::Value* stored) {
        return stored ? std::nullopt : std::optional<engine::PrefStore::Value>(ScrambledJson::Scramble(ToJson({})));
      });
    } else {
      ScrambledJson::WriteObject(recordKey, ToJson({}));
    }
    if (engine::Prefs::HasKey(recordKey)) {
      const auto stored = ReadStored(recordKey);
      return stored ? stored->data : LevelData();
    }
    return LevelData();
  }
  const auto stored = ReadStored(recordKey);
  return stored ? stored->data : LevelData();
}

void GameDataStorage::StoreData(std::string_view key, const LevelData& value) {
  const std::string recordKey = RecordKey(key);
  // Merged with what the file holds, in one transaction, so a record another game stored meanwhile
  // is kept; and it is the player's progress: it must not wait for a later save to reach the disk.
  engine::Prefs::Store().Update(recordKey, [&](const engine::PrefStore::Value* current) {
    std::optional<StoredRecord> stored;
    if (current) stored = FromValue(*current, recordKey);
    const LevelData merged = LevelData::Merge(value, stored ? stored->data : LevelData());
    Json object = ToJson(merged);
    if (stored) {
      for (std::size_t i = 0; i < kMembers.size(); ++i) {
        const Member& m = kMembers[i];
        if (stored->unreadable[i]) object[m.name] = MergeUnreadable(*stored->unreadable[i], value.*m.field, m.max);
      }
    }
    return std::optional<engine::PrefStore::Value>(ScrambledJson::Scramble(object));
  });
  engine::Prefs::Save();
}

}  // namespace Veltor::NewUI
