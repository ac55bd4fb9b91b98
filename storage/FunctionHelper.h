#pragma once
// The game's shared static utilities. Members are grouped by the part of the game that owns them and
// each group is defined in its own folder: the storage group (preference accessors, account values,
// application credentials, shared asset paths and the installed version) in
// storage/PreferenceAccessors.*, the gameplay group in gameplay/FunctionHelperGameplay.cpp and the
// screen cover in gameplay/FunctionHelperImage.cpp. Groups above storage only declare here.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "storage/LevelDataStorage.h"
#include "storage/PrefKeys.h"

namespace engine {
class AudioClip;
class Image;
class Texture;
}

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
  // Reads the level catalogue on every call; a missing or refused catalogue (logged) has no levels.
  static LevelDataStorage LevelStorage();

  // --- Gameplay (gameplay/FunctionHelperGameplay.cpp) -------------------------------------------
  // At least one touch exists and the first one began this frame. Only touches count.
  static bool Tap();
  // Exactly one touch, begun this frame, over a UI element.
  static bool IsPointedOnUI();
  // Whether a UI pointer ray cast at `position` (screen pixels) hits any UI target.
  static bool CheckRaycastObjects(engine::Vector2 position);
  // An empty object under `parent` (scene root when none), placed at `position` in the parent's
  // space when `local`, else in world space.
  static engine::GameObject* CreateEmptyObject(const std::string& name, engine::Vector3 position, bool local,
                                               engine::Transform* parent);
  // Shifts y by whole turns: k = |floor(y / 360)|, y + 360k when `positive`, else y - 360k.
  static engine::Vector3 ConvertYBetween0And360(engine::Vector3 target, bool positive);
  // A one-shot sound on an object of its own under `parent`, destroyed after the clip's length.
  static void Play(const std::shared_ptr<engine::AudioClip>& clip, engine::Transform* parent);
  // The object's component of that kind, added when it has none.
  template <class T>
  static T* CheckAddComponent(engine::GameObject& object) {
    if (T* existing = object.GetComponent<T>()) return existing;
    return object.AddComponent<T>();
  }
  // Components of that kind (inactive ones too when asked) whose object carries `tag`.
  template <class T>
  static std::vector<T*> FindObjectsOfTypeAndTag(std::string_view tag, bool includeInactive) {
    return engine::FindObjectsOfTypeAndTag<T>(tag, includeInactive);
  }

  // --- Screen cover (gameplay/FunctionHelperImage.cpp) ------------------------------------------
  // A new full-screen image on a canvas of its own ("One shot canvas" / "One shot image") drawn
  // over everything; it catches no input. Transparent when `alpha`, else basicColor's own alpha.
  static engine::Image* InstantiateImage(engine::Color basicColor, bool alpha);
};

}  // namespace Veltor::NewUI

#include "storage/PreferenceAccessors.h"
