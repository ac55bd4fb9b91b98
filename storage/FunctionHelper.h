#pragma once
// The game's shared static utilities, storage group: preference accessors, account values,
// application credentials, shared asset paths and the installed version (defined in
// storage/PreferenceAccessors.*). The groups of the folders above build on it in their own folders
// (gameplay/line/FunctionHelperGameplay.h, gameplay/triggers/FunctionHelperImage.h).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "storage/Language.h"
#include "storage/LevelDataStorage.h"
#include "storage/PrefKeys.h"

namespace engine {
class Font;
class Texture;
}  // namespace engine

namespace Veltor::NewUI {

class FunctionHelper {
 public:
  FunctionHelper() = delete;

  // --- Preferences ------------------------------------------------------------------------------
  // The value under the key; its declared default when the key is missing or holds another kind.
  // Boolean keys go through the boolean accessors (stored under GameBoolPrefix + name).
  template <class T>
  static T GetPreference(const PrefKey<T>& key);
  template <class T>
  static void SetPreference(const PrefKey<T>& key, T value);
  static bool HasPreference(std::string_view key);

  // How a component that owns a setting reads it when it first starts: the stored value when the key
  // exists; otherwise `initialValue` (the key's default unless given) is stored at once and
  // `missingMessage`, the owner's line naming that value, is logged. A key holding another kind of
  // value is replaced the same way, with a warning naming the key instead.
  template <class T>
  static T ReadOrInitialize(const PrefKey<T>& key, std::string_view missingMessage);
  template <class T>
  static T ReadOrInitialize(const PrefKey<T>& key, T initialValue, std::string_view missingMessage);

  // --- Booleans ---------------------------------------------------------------------------------
  static constexpr std::string_view GameBoolPrefix = PrefKeys::BoolPrefix;
  // Stores 1 or 0 under GameBoolPrefix + key.
  static void SetBool(std::string_view key, bool value);
  // True exactly when GameBoolPrefix + key holds the integer 1.
  static bool GetBool(std::string_view key);
  static bool HasBool(std::string_view key);
  // The older format: true exactly when the text under "BOOL." + key is "TRUE".
  static bool OldGetBool(std::string_view key);

  // --- Achievements -----------------------------------------------------------------------------
  static constexpr std::string_view GameAchievementPrefix = PrefKeys::AchievementPrefix;
  static void SetAchievement(std::string_view key, bool value);
  // True exactly when GameAchievementPrefix + key holds the integer 1.
  static bool GetAchievement(std::string_view key);

  // --- Skin -------------------------------------------------------------------------------------
  static constexpr std::string_view GameSkinKey = PrefKeys::GameCurrentSkin.name;
  static void SetSkin(std::int32_t type);
  template <class E>
  requires std::is_enum_v<E>
  static void SetSkin(E type) { SetSkin(static_cast<std::int32_t>(type)); }
  // The stored skin type, or 0 (the normal skin) when none is stored; never writes.
  static std::int32_t GetSkin();

  // --- Account values of the logged-in user: in memory only, empty until a login succeeds -------
  inline static std::string UserName;
  inline static std::string UserId;
  inline static std::string UserEmail;
  inline static std::string UserToken;
  inline static std::shared_ptr<engine::Texture> UserAvatar;

  // --- Application credentials for the account service ------------------------------------------
  // Deployment settings (storage/SETTINGS.md); empty, with a warning, when not configured.
  static std::string AppId();
  static std::string AppToken();

  // --- Installed version ------------------------------------------------------------------------
  static std::int32_t GetCurrentVersionCode();

  // --- Shared assets ----------------------------------------------------------------------------
  static constexpr std::string_view LevelStoragePath = "LevelData";
  static constexpr std::string_view CloudStoragePath = "GameData";
  static constexpr std::string_view GeneralThinPath = "Fonts/General_Regular";
  static constexpr std::string_view GeneralMediumPath = "Fonts/General_Medium";
  static constexpr std::string_view GeneralBoldPath = "Fonts/General_Bold";
  static constexpr std::string_view TaiwanThinPath = "Fonts/General_Taiwan_Regular";
  static constexpr std::string_view TaiwanMediumPath = "Fonts/General_Taiwan_Medium";
  static constexpr std::string_view TaiwanBoldPath = "Fonts/General_Taiwan_Bold";
  // The game's fonts, loaded on first use and kept. A font that cannot be loaded is logged once
  // and yields none until the resource root changes.
  static std::shared_ptr<engine::Font> GeneralThin();
  static std::shared_ptr<engine::Font> GeneralMedium();
  static std::shared_ptr<engine::Font> GeneralBold();
  static std::shared_ptr<engine::Font> TaiwanThin();
  static std::shared_ptr<engine::Font> TaiwanMedium();
  static std::shared_ptr<engine::Font> TaiwanBold();
  // The font of that weight for the language: the Taiwan family for zh_tw, the general one for
  // every other language; none for a style outside FontStyle (storage/FunctionHelperLanguage.cpp).
  static std::shared_ptr<engine::Font> GetCurrentLanguageFont(Language language, FontStyle style);
  // Reads the level catalogue on every call; a missing or refused catalogue (logged) has no levels.
  static LevelDataStorage LevelStorage();
};

}  // namespace Veltor::NewUI

#include "storage/PreferenceAccessors.h"
