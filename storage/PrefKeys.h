#pragma once
// Every preference key of the game, declared once with its kind and its default (the value a missing
// key reads as). Each group names its owner; add new keys to the group of their owner, and to
// KeyTable at the end of this file.
//
// Two families share the store: "VELTOR:" for settings, records and conversion markers, "VELTOR_" for
// booleans, achievements, gem counters and login data. Booleans are declared by the name handed to
// the boolean accessors; they are stored under BoolPrefix directly followed by that name.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace Veltor::NewUI {

// A key holding one integer, float or boolean; `defaultValue` is what a missing key reads as.
template <class T>
struct PrefKey {
  std::string_view name;
  T defaultValue;
};

namespace PrefKeys {

// --- Boolean and achievement families (FunctionHelper) ------------------------------------------
inline constexpr std::string_view BoolPrefix = "VELTOR_GAME_BOOL_";
// Followed directly by an achievement key; integer 1 achieved, 0 or absent not achieved.
inline constexpr std::string_view AchievementPrefix = "VELTOR_GAME_ACHIEVEMENT_";

// --- Options page: sound ------------------------------------------------------------------------
// Owner: the music-delay control; read by the line player when a level is prepared.
// Seconds, -1 .. 1 in steps of 0.01: negative starts the music first, positive the line first.
inline constexpr PrefKey<float> GameMusicDelay{"VELTOR:GAME_MUSIC_DELAY", 0.0f};
// Owner: the volume control. Master volume 0 .. 1.
inline constexpr PrefKey<float> GameVolume{"VELTOR:GAME_VOLUME", 1.0f};

// --- Options page: quality controls -------------------------------------------------------------
// Quality level index 0 .. highest; 2 is "high".
inline constexpr PrefKey<std::int32_t> GameVideoQuality{"VELTOR:GAME_VIDEO_QUALITY", 2};
// 0 off, 1 two samples, 2 four, 3 eight. Also read by the skin page's preview.
inline constexpr PrefKey<std::int32_t> GameAntiAliasing{"VELTOR:GAME_ANTIALIASING", 0};
// 1 on, anything else off.
inline constexpr PrefKey<std::int32_t> GameShadow{"VELTOR:GAME_SHADOW", 0};
inline constexpr PrefKey<bool> GamePostProcessing{"VELTOR:GAME_POST_PROCESSING", false};

// --- Options page: display toggles --------------------------------------------------------------
// Also read by the in-level percentage signs.
inline constexpr PrefKey<bool> GameDisplayPercentages{"VELTOR:GAME_DISPLAY_PERCENTAGES", true};
inline constexpr PrefKey<bool> GameLineColorHighlight{"VELTOR:GAME_LINE_COLOR_HIGHLIGHT", false};
// The desktop window (phones never read or write these). Full screen: 1 on, anything else off.
inline constexpr PrefKey<std::int32_t> GameFullScreen{"VELTOR:GAME_FULL_SCREEN", 0};
// The window's size in screen coordinates when not full screen; absent until the player picks one.
inline constexpr PrefKey<std::int32_t> GameWindowWidth{"VELTOR:GAME_WINDOW_WIDTH", 1280};
inline constexpr PrefKey<std::int32_t> GameWindowHeight{"VELTOR:GAME_WINDOW_HEIGHT", 720};

// --- Localization -------------------------------------------------------------------------------
// A Language value. When missing, the system language (if supported, else English = 0) is written.
inline constexpr PrefKey<std::int32_t> GameDefaultLanguage{"VELTOR:GAME_DEFAULT_LANGUAGE", 0};
// 1 once the system language has been applied; absent before.
inline constexpr PrefKey<std::int32_t> GameLanguageInitialized{"VELTOR:GAME_LANGUAGE_INITIALIZED", 0};

// --- Skins (FunctionHelper::SetSkin / GetSkin; the skin page writes the default) ----------------
inline constexpr PrefKey<std::int32_t> GameCurrentSkin{"VELTOR:GAME_CURRENT_SKIN", 0};

// --- Scrambled JSON texts (StringEncryptor) -----------------------------------------------------
// Owner: GameDataStorage. One record per level: this prefix directly followed by the level key.
inline constexpr std::string_view LevelRecordPrefix = "VELTOR:LEVELDATA_GAMEDATASTORAGE_STORED";
// Owner: GemCountStruct. Lifetime counters, {"count":N}; created with 0 by the achievement page.
inline constexpr std::string_view DiamondCount = "VELTOR_GAME_ACHIEVEMENT_DIAMOND_COUNT";
inline constexpr std::string_view CrownCount = "VELTOR_GAME_ACHIEVEMENT_CROWN_COUNT";
// Owner: the login page. {"email":..., "password":...}; created empty on first read.
inline constexpr std::string_view LoginInformation = "VELTOR_GAME_LOGIN_INFORMATION";

// --- Login page ---------------------------------------------------------------------------------
inline constexpr PrefKey<bool> LoginRemember{"VELTOR_LOGIN_REMEMBER", false};

// --- Save-data converter: markers, integer 1 once a pass is done, absent before -----------------
inline constexpr PrefKey<std::int32_t> DataConvertedLevelAll{"VELTOR:GAME_DATA_CONVERTED_LEVEL_ALL", 0};
inline constexpr PrefKey<std::int32_t> LevelAchievementsConverted{"VELTOR:GAME_LEVEL_ACHIEVEMENTS_CONVERTED", 0};
inline constexpr PrefKey<std::int32_t> LevelDataAgain{"VELTOR:GAME_LEVEL_DATA_AGAIN", 0};
inline constexpr PrefKey<std::int32_t> CountConverted{"VELTOR:COUNT_CONVERTED", 0};

// --- Older save format, only read by the converter ----------------------------------------------
// "BOOL." + name: text, "TRUE" means true.
inline constexpr std::string_view OldBoolPrefix = "BOOL.";
// Old level key followed by one of these: integers.
inline constexpr std::string_view OldPercentageSuffix = ".Percentage";
inline constexpr std::string_view OldDiamondSuffix = ".Diamond";
inline constexpr std::string_view OldCrownSuffix = ".Crown";

// --- The table of every key ---------------------------------------------------------------------

enum class PrefValueKind {
  Integer,
  Float,
  Boolean,  // integer 1 or 0 under BoolPrefix + name
  Text,
  Reserved,  // named, never read or written
};

enum class PrefKeyForm {
  Exact,
  Prefix,  // followed directly by a suffix (a level key, an achievement key)
};

struct PrefKeyInfo {
  std::string_view name;  // for booleans, the name handed to the boolean accessors
  PrefValueKind kind;
  PrefKeyForm form = PrefKeyForm::Exact;
  bool scrambled = false;  // text stored through StringEncryptor
  // What a missing key reads as; none for texts (the empty text) and reserved names.
  std::variant<std::monostate, std::int32_t, float, bool> defaultValue;
  std::string_view owner;

  // The key as it appears in the store (for a prefix form, the prefix).
  std::string StoredKey() const {
    return kind == PrefValueKind::Boolean ? std::string(BoolPrefix) + std::string(name) : std::string(name);
  }
};

constexpr PrefKeyInfo Describe(const PrefKey<float>& key, std::string_view owner) {
  return {key.name, PrefValueKind::Float, PrefKeyForm::Exact, false, key.defaultValue, owner};
}
constexpr PrefKeyInfo Describe(const PrefKey<std::int32_t>& key, std::string_view owner) {
  return {key.name, PrefValueKind::Integer, PrefKeyForm::Exact, false, key.defaultValue, owner};
}
constexpr PrefKeyInfo Describe(const PrefKey<bool>& key, std::string_view owner) {
  return {key.name, PrefValueKind::Boolean, PrefKeyForm::Exact, false, key.defaultValue, owner};
}
constexpr PrefKeyInfo DescribeScrambled(std::string_view key, PrefKeyForm form, std::string_view owner) {
  return {key, PrefValueKind::Text, form, true, std::monostate{}, owner};
}

inline constexpr std::array KeyTable{
    Describe(GameMusicDelay, "GameMusicDelay"),
    Describe(GameVolume, "GameVolume"),
    Describe(GameVideoQuality, "GameQualityController"),
    Describe(GameAntiAliasing, "GameQualityController"),
    Describe(GameShadow, "GameQualityController"),
    Describe(GamePostProcessing, "GameQualityController"),
    Describe(GameDisplayPercentages, "GamePercentageDisplay"),
    Describe(GameLineColorHighlight, "GameHighlightLineColor"),
    Describe(GameFullScreen, "GameFullScreen"),
    Describe(GameWindowWidth, "GameResolution"),
    Describe(GameWindowHeight, "GameResolution"),
    Describe(GameDefaultLanguage, "GameLanguageManager"),
    Describe(GameLanguageInitialized, "GameLanguageManager"),
    Describe(GameCurrentSkin, "FunctionHelper (skin)"),
    PrefKeyInfo{AchievementPrefix, PrefValueKind::Integer, PrefKeyForm::Prefix, false, std::int32_t{0},
                "FunctionHelper (achievements)"},
    DescribeScrambled(DiamondCount, PrefKeyForm::Exact, "GemCountStruct"),
    DescribeScrambled(CrownCount, PrefKeyForm::Exact, "GemCountStruct"),
    DescribeScrambled(LevelRecordPrefix, PrefKeyForm::Prefix, "GameDataStorage"),
    DescribeScrambled(LoginInformation, PrefKeyForm::Exact, "LoginManager"),
    Describe(LoginRemember, "LoginManager"),
    Describe(DataConvertedLevelAll, "save-data converter"),
    Describe(LevelAchievementsConverted, "save-data converter"),
    Describe(LevelDataAgain, "save-data converter"),
    Describe(CountConverted, "save-data converter"),
};

// Whether the text under `key` is stored through the string scrambler.
constexpr bool IsScrambled(std::string_view key) {
  for (const PrefKeyInfo& info : KeyTable) {
    if (!info.scrambled) continue;
    if (info.form == PrefKeyForm::Prefix ? key.starts_with(info.name) : key == info.name) return true;
  }
  return false;
}

}  // namespace PrefKeys
}  // namespace Veltor::NewUI
