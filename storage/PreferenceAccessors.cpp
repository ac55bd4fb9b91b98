#include "storage/PreferenceAccessors.h"

#include <memory>

#include "engine/core/Asset.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace Veltor::NewUI {

bool FunctionHelper::HasPreference(std::string_view key) {
  return engine::Prefs::HasKey(key);
}

LevelDataStorage FunctionHelper::LevelStorage() {
  const auto asset = engine::Resources::Load<engine::TextAsset>(LevelStoragePath);
  if (!asset) {
    engine::Log::ErrorF("Level catalogue \"{0}\" could not be loaded; no levels are available.", LevelStoragePath);
    return {};
  }
  return LevelDataStorage::FromJson(asset->Text(), LevelStoragePath).value_or(LevelDataStorage{});
}

}  // namespace Veltor::NewUI
