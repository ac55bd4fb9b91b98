#pragma once
// Starts the engine modules and registers every component type documents may name. The one place
// that knows every folder.
#include <string>

namespace engine {
class Window;
}

namespace app {

enum class RendererKind { None, Null, Offscreen, Window };

struct SetupOptions {
  bool headless = true;
  RendererKind renderer = RendererKind::Null;
  bool autoplay = false;
  // With autoplay, tap whenever the line waits for the tap that starts a run; off when the run's
  // taps are scripted, which then start it as a player would.
  bool autoplayStarts = true;
};

class GameSetup {
 public:
  // Installs the modules once; `window` is used when the renderer is RendererKind::Window.
  // False (with the reason on stderr) when the renderer cannot start.
  static bool Install(const SetupOptions& options, engine::Window* window = nullptr);
  static void RegisterTypes();
  // The end of every normal exit: OnApplicationQuit, the world's objects destroyed, the preference
  // store saved and closed, the audio device closed. Safe to call more than once.
  static void Shutdown();
  // The current frame as PNG; false (logged) without pixels.
  static bool Screenshot(const std::string& file);
};

}  // namespace app
