#pragma once
// The best result ever reached on each level, kept in the preference store as scrambled JSON under
// DataNamePrefix + level key. Records only improve: storing keeps the field-wise maximum.
#include <cstdint>
#include <string_view>

#include "storage/PrefKeys.h"

namespace Veltor::NewUI {

class GameDataStorage {
 public:
  static constexpr std::string_view DataNamePrefix = PrefKeys::LevelRecordPrefix;

  class LevelData {
   public:
    static constexpr std::int32_t MaxProgress = 100;
    static constexpr std::int32_t MaxDiamond = 10;
    static constexpr std::int32_t MaxCheckpoint = 3;

    // The zero record.
    LevelData() = default;
    // Applies the upper limits only: negative values are kept as given.
    LevelData(std::int32_t progress, std::int32_t diamond, std::int32_t checkpoint);

    // Field-wise maxima, limited again.
    static LevelData Merge(const LevelData& d1, const LevelData& d2);

    bool operator==(const LevelData&) const = default;

    std::int32_t progress = 0;
    std::int32_t diamond = 0;
    std::int32_t checkpoint = 0;
  };

  // The stored record, taken as stored (not limited). A level without a record gets the zero record,
  // stored at once (saved, unless another game has stored a record meanwhile). A record that cannot be read reads as
  // zero (logged) and is left as it is; a member that cannot be read reads as zero (logged with its key), the others as
  // stored.
  static LevelData GetData(std::string_view key);
  // Stores Merge(value, stored record), the stored record read from the file inside the write
  // transaction (another game may have stored a better one), and saves the store to disk. A member that could not be
  // read is kept when it is a number at least as good as the new value, so progress is never lost.
  static void StoreData(std::string_view key, const LevelData& value);
};

}  // namespace Veltor::NewUI
