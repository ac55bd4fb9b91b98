#pragma once
// Settings that belong to a deployment rather than to the program: credentials and the like. They
// come from the environment or from the user's settings file (storage/SETTINGS.md), never from the
// program or its assets, and their values are never logged.
#include <string>
#include <string_view>

namespace Veltor::NewUI {

// One named deployment setting.
struct DeploymentSetting {
  std::string_view member;       // member of the settings file's JSON object
  std::string_view environment;  // environment variable that overrides it
  // Checks a configured value; a value that fails is still used, with a warning.
  bool (*isWellFormed)(std::string_view value);
  std::string_view wellFormedDescription;
};

class DeploymentSettings {
 public:
  static bool IsAlphanumeric16(std::string_view value);

  // The account service's id for this application.
  static constexpr DeploymentSetting AppId{"appId", "LINEGAME_APP_ID", nullptr, ""};
  // The account service's application token: 16 letters and digits.
  static constexpr DeploymentSetting AppToken{"appToken", "LINEGAME_APP_TOKEN", &IsAlphanumeric16,
                                              "a 16-character alphanumeric text"};

  // The environment variable when it is set and not empty, else the file's member, else empty.
  // Problems (a missing or malformed value, an unreadable or too open file) are logged the first
  // time a setting is read; Reload() starts over.
  static std::string Get(const DeploymentSetting& setting);

  // "$LINEGAME_CONFIG", else "$XDG_CONFIG_HOME/linegame/settings.json" (an absolute XDG_CONFIG_HOME
  // only), else "$HOME/.config/linegame/settings.json"; empty when none is known.
  static std::string FilePath();

  // Forgets the file and every value read, so that the next Get reads them again.
  static void Reload();
};

}  // namespace Veltor::NewUI
