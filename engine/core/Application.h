#pragma once
// Process-level state: focus, quitting, platform and version facts.
#include <string>

namespace engine {

class Application {
 public:
  static bool IsFocused();
  // Tells every component of the focus change (OnApplicationFocus) when it changed.
  static void SetFocused(bool focused);
  static void SetPaused(bool paused);
  // Asks the game to end after this frame; OnApplicationQuit runs once.
  static void Quit();
  static bool IsQuitRequested();
  static void ResetQuit();

  static std::string Platform();  // "Linux"
  static std::string Version();   // the build's version name
  static int VersionCode();       // the build's version code
  // Where the game writes its files ($XDG_DATA_HOME/linegame or ~/.local/share/linegame).
  static std::string PersistentDataPath();
  // Headless runs are deterministic: background loads finish at the next frame.
  static bool IsHeadless();
  static void SetHeadless(bool headless);
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
};

}  // namespace engine
