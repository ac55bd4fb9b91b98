#pragma once
// The current language, its change notification and text lookup. The language is stored in the
// preference store; the very first start takes it from the system. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "storage/GameDictionary.h"
#include "storage/Language.h"
#include "storage/PrefKeys.h"
#include "storage/SystemLocale.h"

namespace Veltor::NewUI {

class GameLanguageManager {
 public:
  GameLanguageManager() = delete;

  static constexpr std::string_view GameDefaultLanguageKey = PrefKeys::GameDefaultLanguage.name;
  static constexpr std::string_view GameLanguageInitializedKey = PrefKeys::GameLanguageInitialized.name;
  // The resource holding the six dictionaries.
  static constexpr std::string_view DictionaryPath = "Dictionary";

  // Listeners get the new language, in subscription order; owners unsubscribe when destroyed.
  inline static engine::Event<Language> onLanguageChanged;

  // Initializes on first use.
  static Language CurrentLanguage();
  // Stores the language, loads its dictionary and notifies the listeners.
  static void SetCurrentLanguage(Language value);

  static std::string GetText(std::string_view key);
  static void LoadLanguage(bool invoke);
  static void SetDefaultLanguage(Language language);
  static void GetDefaultLanguage();
  static bool InitializeLanguageBySystem();
  static Language SystemLanguageToLanguage(SystemLanguage language);
  static void Initialize();

  // For this run only (the command line's --language): initialization takes this language and
  // stores nothing. Later changes by the player are stored as usual.
  static void SetRunLanguage(std::optional<Language> language);

  // Forgets everything, as at program start: the next use initializes again and reloads the
  // dictionary resource. Listeners stay. For tests and resource root changes.
  static void Reset();

 private:
  inline static bool _initialized = false;
  inline static Language currentLanguage = Language::en_us;
  inline static std::shared_ptr<GameDictionary> _cachedDictionary;
  inline static std::optional<Language> runLanguage_;
};

}  // namespace Veltor::NewUI
