/*
 * Looks up deployment settings in the environment first and in a JSON settings file second, and
 * remembers each result. Get takes the lock, answers from the remembered results if it can, and
 * otherwise resolves the setting, which reads the file at most once. Reload empties this shared
 * state so that the next Get starts again.
 */
#include "storage/DeploymentSettings.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/data/DataDocument.h"

namespace Veltor::NewUI {
namespace {

// Every message below names files, members and variables only: the values are credentials.

std::string Env(const char* name) {
  // getenv returns null for an unset variable, from which a string must not be built; unset and
  // empty therefore look the same to callers.
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// "at line L, column C" of a JsonText refusal, without the reason.
std::string PlaceOf(const std::string& error) {
  const std::string_view head = "invalid JSON ";
  std::string place = error.rfind(head, 0) == 0 ? error.substr(head.size()) : error;
  if (const auto colon = place.find(": "); colon != std::string::npos) place.erase(colon);
  return place;
}

// The mutex guards the other fields. `fileRead` tells a file not yet read from one that gave no
// values, so a missing file is not tried again for each setting. `std::less<>` lets the maps be
// searched by string_view.
struct State {
  std::mutex mutex;
  bool fileRead = false;
  std::map<std::string, std::string, std::less<>> fileValues;
  std::map<std::string, std::string, std::less<>> resolved;
};

State& Current() {
  static State state;
  return state;
}

// Mode 0644 leaves group and other read bits set and warns; 0600 leaves none. It only warns, and
// the file is still used.
void WarnIfOthersMayRead(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return;
  if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    engine::Log::WarningF(
        "Settings file \"{0}\" is open to other users; it holds credentials, so let only its owner read it "
        "(chmod 600).",
        path);
  }
}

// Any failure gives an empty map, so a file counts as a whole or not at all. `named` is true when
// LINEGAME_CONFIG chose the path; a missing file at a default location is normal and passes
// silently.
std::map<std::string, std::string, std::less<>> ReadFile(const std::string& path, bool named) {
  std::map<std::string, std::string, std::less<>> values;
  if (path.empty()) return values;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    if (named) engine::Log::WarningF("Settings file \"{0}\" named by LINEGAME_CONFIG does not exist.", path);
    return values;
  }
  std::ifstream in(path, std::ios::binary);
  std::string text;
  if (in.is_open() && std::filesystem::is_regular_file(path, ec))
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // Opening a directory as a stream can succeed on some systems, hence the separate check for a
  // regular file.
  if (!in.is_open() || !std::filesystem::is_regular_file(path, ec) || in.bad()) {
    engine::Log::ErrorF("Settings file \"{0}\" could not be read; its settings are ignored.", path);
    return values;
  }
  WarnIfOthersMayRead(path);
  engine::JsonDocument document;
  std::string error;
  if (!engine::JsonDocument::TryParse(text, document, error)) {
    // The reason may quote the text around the fault, which may be a credential: only the place is told.
    engine::Log::ErrorF("Settings file \"{0}\" is not valid JSON ({1}); its settings are ignored.", path,
                        PlaceOf(error));
    return values;
  }
  // Texts by member name; members of other settings may join the file. The refusal names members and
  // kinds of values only, never a value.
  std::map<std::string, std::string> members;
  if (!engine::DataDocument::Read(document.Root(), path, members, error)) {
    engine::Log::ErrorF("Settings file is refused, its settings are ignored: {0}", error);
    return values;
  }
  values.insert(members.begin(), members.end());
  return values;
}

// The caller must hold the state's mutex. The file is not touched while the environment supplies
// every value asked for.
std::string Resolve(State& state, const DeploymentSetting& setting) {
  const std::string environment(setting.environment);
  std::string value = Env(environment.c_str());
  if (value.empty()) {
    if (!state.fileRead) {
      state.fileValues = ReadFile(DeploymentSettings::FilePath(), !Env("LINEGAME_CONFIG").empty());
      state.fileRead = true;
    }
    if (const auto it = state.fileValues.find(setting.member); it != state.fileValues.end()) value = it->second;
  }
  if (value.empty()) {
    const std::string path = DeploymentSettings::FilePath();
    engine::Log::WarningF(
        "Deployment setting \"{0}\" is not set (environment {1} or \"{0}\" in {2}); it reads as empty.", setting.member,
        setting.environment, path.empty() ? std::string("a settings file") : "\"" + path + "\"");
  } else if (setting.isWellFormed && !setting.isWellFormed(value)) {
    engine::Log::WarningF("Deployment setting \"{0}\" is not {1}.", setting.member, setting.wellFormedDescription);
  }
  return value;
}

}  // namespace

// Explicit ASCII ranges keep the answer independent of the locale.
bool DeploymentSettings::IsAlphanumeric16(std::string_view value) {
  return value.size() == 16 && std::all_of(value.begin(), value.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
         });
}

// The lock is held through file reading and logging, so simultaneous first calls do not repeat
// either. The mutex is not recursive: nothing called from here may call Get or Reload.
std::string DeploymentSettings::Get(const DeploymentSetting& setting) {
  State& state = Current();
  std::lock_guard lock(state.mutex);
  if (const auto it = state.resolved.find(setting.member); it != state.resolved.end()) return it->second;
  std::string value = Resolve(state, setting);
  // Empty results are remembered too, so a variable set later goes unnoticed until Reload.
  state.resolved.emplace(std::string(setting.member), value);
  return value;
}

// A LINEGAME_CONFIG path is returned as it stands, even if relative or missing; there is no
// fallback to the other locations.
std::string DeploymentSettings::FilePath() {
  if (std::string path = Env("LINEGAME_CONFIG"); !path.empty()) return path;
  // Relative values are to be ignored, by the base-directory rules.
  if (std::string xdg = Env("XDG_CONFIG_HOME"); !xdg.empty() && xdg.front() == '/')
    return xdg + "/linegame/settings.json";
  if (std::string home = Env("HOME"); !home.empty()) return home + "/.config/linegame/settings.json";
  return {};
}

// Strings already returned by Get are copies and keep their old values.
void DeploymentSettings::Reload() {
  State& state = Current();
  std::lock_guard lock(state.mutex);
  state.fileRead = false;
  state.fileValues.clear();
  state.resolved.clear();
}

}  // namespace Veltor::NewUI
