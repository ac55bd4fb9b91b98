#pragma once
// Starts the engine modules and registers every component type documents may name. The one place
// that knows every folder.
#include <string>

namespace app {

struct SetupOptions {
  bool headless = true;
};

class GameSetup {
 public:
  // Idempotent: installs modules once, then resets the world for a fresh start.
  static void Install(const SetupOptions& options);
  static void RegisterTypes();
};

}  // namespace app
