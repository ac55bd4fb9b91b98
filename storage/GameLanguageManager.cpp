/*
 * Settles the current language on first use and keeps the dictionary and the stored preference in
 * step with later changes. Initialize takes the run language if one is set, else the stored one,
 * else the system's, else English, and then loads the dictionary. The functions it calls lead back
 * into Initialize, so the order of its steps matters. All state is static and lasts until Reset.
 */
#include "storage/GameLanguageManager.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "storage/FunctionHelper.h"

namespace Veltor::NewUI {

Language GameLanguageManager::CurrentLanguage() {
  Initialize();
  return currentLanguage;
}

void GameLanguageManager::SetCurrentLanguage(Language value) {
  SetDefaultLanguage(value);
  // Comes last, so listeners already find the new texts through GetText and the new value in the
  // preferences.
  onLanguageChanged.Invoke(value);
}

std::string GameLanguageManager::GetText(std::string_view key) {
  Initialize();
  return GameDictionary::GetValue(key);
}

void GameLanguageManager::LoadLanguage(bool invoke) {
  Initialize();
  if (!_cachedDictionary) {
    GameDictionary::Install();
    if (!engine::Resources::Resolve(DictionaryPath, typeid(GameDictionary)).empty())
      _cachedDictionary = engine::Resources::Load<GameDictionary>(DictionaryPath);
    if (!_cachedDictionary) {
      engine::Log::Error("[GameLanguageManager] Unable to find dictionary!");
      // Nothing is cached and no listener is told, so the next call tries the resource again.
      return;
    }
  }
  _cachedDictionary->Load(currentLanguage);
  if (invoke) onLanguageChanged.Invoke(currentLanguage);
}

void GameLanguageManager::SetDefaultLanguage(Language language) {
  // Settled first: a first-ever write would otherwise be overwritten by the stored language.
  Initialize();
  // Set before LoadLanguage, which takes the language to load from this field.
  currentLanguage = language;
  LoadLanguage(false);
  FunctionHelper::SetPreference(PrefKeys::GameDefaultLanguage, static_cast<std::int32_t>(language));
}

void GameLanguageManager::GetDefaultLanguage() {
  if (FunctionHelper::HasPreference(GameDefaultLanguageKey)) {
    // The number is not checked against the enumeration: a stored 9 stays the current language,
    // and the dictionary then uses the English text for it.
    currentLanguage = static_cast<Language>(FunctionHelper::GetPreference(PrefKeys::GameDefaultLanguage));
    return;
  }
  if (InitializeLanguageBySystem()) return;
  currentLanguage = Language::en_us;
  FunctionHelper::SetPreference(PrefKeys::GameDefaultLanguage, static_cast<std::int32_t>(Language::en_us));
  engine::Log::Info("[GameLanguageManager] Language key doesn't exist. Initialized as English.");
}

bool GameLanguageManager::InitializeLanguageBySystem() {
  if (FunctionHelper::HasPreference(GameLanguageInitializedKey) &&
      FunctionHelper::GetPreference(PrefKeys::GameLanguageInitialized) == 1)
    return true;
  const Language mapped = SystemLanguageToLanguage(SystemLocale::Current());
  // No marker is stored in this case; GetDefaultLanguage goes on to store English.
  if (mapped == Language::unspecified) return false;
  SetDefaultLanguage(mapped);
  FunctionHelper::SetPreference(PrefKeys::GameLanguageInitialized, 1);
  engine::Log::InfoF("[GameLanguageManager] Initialized language by system. The system language is {0}.",
                     LanguageName(mapped));
  return true;
}

Language GameLanguageManager::SystemLanguageToLanguage(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::English:
      return Language::en_us;
    case SystemLanguage::Indonesian:
      return Language::id_id;
    case SystemLanguage::Ukrainian:
      return Language::uk_ua;
    case SystemLanguage::Vietnamese:
      return Language::vi_vn;
    case SystemLanguage::ChineseSimplified:
      return Language::zh_cn;
    case SystemLanguage::ChineseTraditional:
      return Language::zh_tw;
    // Chinese without a known script is not assigned to either variant and counts as unsupported.
    case SystemLanguage::Chinese:
    case SystemLanguage::Other:
      break;
  }
  return Language::unspecified;
}

void GameLanguageManager::Initialize() {
  if (_initialized) return;
  // Set before the work starts: SetDefaultLanguage and LoadLanguage call Initialize again and
  // would otherwise recurse without end.
  _initialized = true;
  if (runLanguage_)
    currentLanguage = *runLanguage_;
  else
    GetDefaultLanguage();
  LoadLanguage(true);
}

// Has to come before the first use, since Initialize reads the value only once. Reset clears it,
// so it must be set again afterwards.
void GameLanguageManager::SetRunLanguage(std::optional<Language> language) {
  runLanguage_ = language;
}

void GameLanguageManager::Reset() {
  _initialized = false;
  currentLanguage = Language::en_us;
  _cachedDictionary.reset();
  runLanguage_.reset();
  GameDictionary::GameLanguageDictionary = {};
}

}  // namespace Veltor::NewUI
