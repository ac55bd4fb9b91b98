#pragma once
// Every preference key of the game, declared once with its kind and its default (the value a missing
// key reads as). Each group names its owner; add new keys to the group of their owner.
#include <cstdint>
#include <string_view>

namespace Veltor::NewUI {

// A key holding one integer or float; T is the value kind, `defaultValue` what a missing key reads as.
template <class T>
struct PrefKey {
  std::string_view name;
  T defaultValue;
};

namespace PrefKeys {

// --- Settings ---------------------------------------------------------------------------------
// Owner: the music-delay control of the options page; read by the line player when a level is
// prepared. Seconds, -1 .. 1 in steps of 0.01.
inline constexpr PrefKey<float> GameMusicDelay{"VELTOR:GAME_MUSIC_DELAY", 0.0f};

// --- Scrambled JSON texts (StringEncryptor) ----------------------------------------------------
// Owner: GameDataStorage. One record per level: this prefix directly followed by the level key.
inline constexpr std::string_view LevelRecordPrefix = "VELTOR:LEVELDATA_GAMEDATASTORAGE_STORED";
// Owner: GemCountStruct. Lifetime counters, {"count":N}.
inline constexpr std::string_view DiamondCount = "VELTOR_GAME_ACHIEVEMENT_DIAMOND_COUNT";
inline constexpr std::string_view CrownCount = "VELTOR_GAME_ACHIEVEMENT_CROWN_COUNT";
// Owner: the login page. {"email":..., "password":...}.
inline constexpr std::string_view LoginInformation = "VELTOR_GAME_LOGIN_INFORMATION";

// Whether the text under `key` is stored through the string scrambler.
constexpr bool IsScrambled(std::string_view key) {
  return key.starts_with(LevelRecordPrefix) || key == DiamondCount || key == CrownCount || key == LoginInformation;
}

}  // namespace PrefKeys
}  // namespace Veltor::NewUI
