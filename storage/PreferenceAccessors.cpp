/*
 * Reads and writes player preferences under prefixed keys, and loads the game's fonts and level
 * catalogue from the resources. Booleans and achievements are stored as integers 1 or 0, so a
 * reader must join the same prefix to the key as the writer did. The font getters share one cache,
 * while the level catalogue is parsed again on each call. A resource that fails to load is logged
 * and gives a null font or an empty catalogue.
 */
#include "storage/PreferenceAccessors.h"

#include <filesystem>
#include <map>
#include <memory>
#include <typeinfo>

#include "engine/core/Application.h"
#include "engine/core/Asset.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/text/Font.h"
#include "storage/DeploymentSettings.h"

namespace Veltor::NewUI {
namespace {

std::string Join(std::string_view prefix, std::string_view key) {
  std::string joined;
  joined.reserve(prefix.size() + key.size());
  joined.append(prefix).append(key);
  return joined;
}

// A font per resource path, or none once it failed. Kept per resource root, so a game (or test)
// that points the resources elsewhere reads the fonts found there.
std::shared_ptr<engine::Font> CachedFont(std::string_view path) {
  struct Entry {
    std::filesystem::path root;
    std::shared_ptr<engine::Font> font;
  };
  static std::map<std::string, Entry, std::less<>> cache;
  const std::filesystem::path& root = engine::Resources::Root();
  // An entry counts only while its root is still the current one; after a change the lookup falls
  // through and the new result overwrites it. The transparent std::less<> lets a string_view be
  // looked up without building a string.
  if (auto it = cache.find(path); it != cache.end() && it->second.root == root) return it->second.font;
  engine::Font::Install();
  std::shared_ptr<engine::Font> font;
  if (!engine::Resources::Resolve(path, typeid(engine::Font)).empty())
    font = engine::Resources::Load<engine::Font>(path);
  if (!font) engine::Log::ErrorF("Font \"{0}\" could not be loaded; texts asking for it keep their font.", path);
  // A null font is stored too, so a failed path is neither retried nor logged again until the root
  // changes.
  cache.insert_or_assign(std::string(path), Entry{root, font});
  return font;
}

}  // namespace

// Takes the key exactly as stored, so a value written by SetBool has to be asked for through
// HasBool, which adds the prefix.
bool FunctionHelper::HasPreference(std::string_view key) {
  return engine::Prefs::HasKey(key);
}

void FunctionHelper::SetBool(std::string_view key, bool value) {
  engine::Prefs::SetInt(Join(GameBoolPrefix, key), value ? 1 : 0);
}

// Any stored integer other than 1 reads as false, as does a missing key through the default 0.
bool FunctionHelper::GetBool(std::string_view key) {
  return engine::Prefs::GetInt(Join(GameBoolPrefix, key), 0) == 1;
}

bool FunctionHelper::HasBool(std::string_view key) {
  return engine::Prefs::HasKey(Join(GameBoolPrefix, key));
}

// This older form is a text, and the match is exact: "true" in lower case reads as false.
bool FunctionHelper::OldGetBool(std::string_view key) {
  return engine::Prefs::GetString(Join(PrefKeys::OldBoolPrefix, key)) == u"TRUE";
}

void FunctionHelper::SetAchievement(std::string_view key, bool value) {
  engine::Prefs::SetInt(Join(GameAchievementPrefix, key), value ? 1 : 0);
}

bool FunctionHelper::GetAchievement(std::string_view key) {
  return engine::Prefs::GetInt(Join(GameAchievementPrefix, key), 0) == 1;
}

void FunctionHelper::SetSkin(std::int32_t type) {
  engine::Prefs::SetInt(GameSkinKey, type);
}

std::int32_t FunctionHelper::GetSkin() {
  return engine::Prefs::GetInt(GameSkinKey, PrefKeys::GameCurrentSkin.defaultValue);
}

std::string FunctionHelper::AppId() {
  return DeploymentSettings::Get(DeploymentSettings::AppId);
}

std::string FunctionHelper::AppToken() {
  return DeploymentSettings::Get(DeploymentSettings::AppToken);
}

std::int32_t FunctionHelper::GetCurrentVersionCode() {
  return engine::Application::VersionCode();
}

std::shared_ptr<engine::Font> FunctionHelper::GeneralThin() {
  return CachedFont(GeneralThinPath);
}

std::shared_ptr<engine::Font> FunctionHelper::GeneralMedium() {
  return CachedFont(GeneralMediumPath);
}

std::shared_ptr<engine::Font> FunctionHelper::GeneralBold() {
  return CachedFont(GeneralBoldPath);
}

std::shared_ptr<engine::Font> FunctionHelper::TaiwanThin() {
  return CachedFont(TaiwanThinPath);
}

std::shared_ptr<engine::Font> FunctionHelper::TaiwanMedium() {
  return CachedFont(TaiwanMediumPath);
}

std::shared_ptr<engine::Font> FunctionHelper::TaiwanBold() {
  return CachedFont(TaiwanBoldPath);
}

LevelDataStorage FunctionHelper::LevelStorage() {
  const auto asset = engine::Resources::Load<engine::TextAsset>(LevelStoragePath);
  if (!asset) {
    engine::Log::ErrorF("Level catalogue \"{0}\" could not be loaded; no levels are available.", LevelStoragePath);
    return {};
  }
  // A catalogue that loads but does not parse also ends as an empty storage.
  return LevelDataStorage::FromJson(asset->Text(), LevelStoragePath).value_or(LevelDataStorage{});
}

}  // namespace Veltor::NewUI
