/*
 * Keeps two gem counters in the preference store, one key for each gem type. Add reads, raises and
 * writes a counter within one Update call, whose callback returns the new text, or nothing to
 * leave the stored value alone. Get only reads, and InitializeKeys creates what is missing through
 * CreateCount.
 */
#include "storage/GemCountStruct.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "storage/PrefKeys.h"
#include "storage/ScrambledJson.h"

namespace Veltor::NewUI {
namespace {

// An unknown type is logged and gives no key; Add then does nothing and Get returns 0.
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

// Creates the counter with 0 unless the file holds one already (another game may have counted).
void CreateCount(std::string_view key) {
  nlohmann::ordered_json zero;
  zero["count"] = 0;
  if (!engine::Prefs::Store().Writable()) {
    ScrambledJson::WriteObject(key, zero);
    return;
  }
  engine::Prefs::Store().Update(key,
                                [&](const engine::PrefStore::Value* stored) -> std::optional<engine::PrefStore::Value> {
                                  // Any stored value stops the creation, even one that cannot be
                                  // read as a counter.
                                  if (stored) return std::nullopt;
                                  return ScrambledJson::Scramble(zero);
                                });
}

}  // namespace

void GemCountStruct::Add(std::int32_t type) {
  const auto key = KeyOf(type);
  if (!key) return;
  // Read and written in one transaction: another game on the same data folder may have counted too.
  engine::Prefs::Store().Update(
      *key, [&](const engine::PrefStore::Value* stored) -> std::optional<engine::PrefStore::Value> {
        nlohmann::ordered_json object;
        // The starting value 1 is written when there is no stored value, when it is not a text, or
        // when the text cannot be parsed.
        object["count"] = 1;
        const auto* text = stored ? std::get_if<std::u16string>(stored) : nullptr;
        if (stored && !text) engine::Log::ErrorF("Stored value \"{0}\" is not a text; it reads as zero.", *key);
        const auto current = text ? ScrambledJson::ParseObject(*text, *key) : std::nullopt;
        if (!current) return ScrambledJson::Scramble(object);
        // The whole stored object is taken over, so other members beside the count survive the
        // rewrite.
        object = *current;
        const auto count = ScrambledJson::IntMember(object, "count", *key);
        if (!count) {
          // A damaged count is kept unless it is a number this one can follow without counting less.
          const auto& member = object["count"];
          // Anything that is not a number becomes -1, which the next check refuses together with
          // real negatives.
          const double was = member.is_number() ? member.get<double>() : -1;
          if (was < 0 || was >= std::numeric_limits<std::int32_t>::max()) return std::nullopt;
          // A stored 4.7 becomes 4 + 1 = 5. The upper check keeps the whole part at 2147483646 or
          // less, so adding one cannot overflow.
          object["count"] = static_cast<std::int32_t>(std::floor(was)) + 1;
        } else if (*count == std::numeric_limits<std::int32_t>::max()) {
          engine::Log::WarningF("Gem counter \"{0}\" is at its largest value and stays there.", *key);
          return std::nullopt;
        } else {
          object["count"] = *count + 1;
        }
        return ScrambledJson::Scramble(object);
      });
}

std::int32_t GemCountStruct::Get(std::int32_t type) {
  const auto key = KeyOf(type);
  if (!key || !engine::Prefs::HasKey(*key)) return 0;
  return ReadCount(*key);
}

void GemCountStruct::InitializeKeys() {
  // Checked again inside CreateCount against the file, since another game may create the counter
  // in between.
  if (!engine::Prefs::HasKey(PrefKeys::DiamondCount)) {
    CreateCount(PrefKeys::DiamondCount);
    engine::Log::Info("Initialized diamond key.");
  }
  if (!engine::Prefs::HasKey(PrefKeys::CrownCount)) {
    CreateCount(PrefKeys::CrownCount);
    engine::Log::Info("Initialized crown key.");
  }
}

}  // namespace Veltor::NewUI
