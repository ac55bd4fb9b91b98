#include "app/GameSetup.h"

#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/TapLog.h"
#include "app/demo/DemoSpinner.h"
#include "engine/anim/AnimModule.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/ProjectSettings.h"
#include "engine/data/DataModule.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/tween/Tweens.h"
#ifdef LINEGAME_HAS_MUSIC
#include "engine/core/Objects.h"
#include "music/AudioPlayer.h"
#endif
#ifdef LINEGAME_HAS_PRESENTATION
#include "presentation/PresentationTypes.h"
#endif

namespace app {
namespace {

std::unique_ptr<engine::Window> offscreenWindow;

#ifdef LINEGAME_HAS_MUSIC
double MusicPosition() {
  // Only a player that exists already: asking for the instance would create one.
  auto* player = engine::FindObjectOfType<Veltor::AudioPlayer>();
  if (!player || player->CurrentState() == Veltor::AudioPlayer::PlaybackState::Stopped) return -1;
  return player->PlaybackTime();
}
#endif

bool StartRenderer(const SetupOptions& o, engine::Window* window) {
  switch (o.renderer) {
    case RendererKind::None: return true;
    case RendererKind::Null: engine::Renderer::Install(engine::RenderBackend::CreateNull()); return true;
    case RendererKind::Offscreen: {
      // A real GL context without a display, for pictures of headless runs.
      setenv("SDL_VIDEODRIVER", "offscreen", 0);
      offscreenWindow = std::make_unique<engine::Window>();
      engine::WindowOptions wo;
      wo.hidden = true;
      wo.vsync = false;
      if (!offscreenWindow->Open(wo)) {
        std::cerr << "linegame: no offscreen GL context: " << offscreenWindow->Error() << "\n";
        return false;
      }
      engine::Renderer::Install(engine::RenderBackend::CreateGL());
      engine::Renderer::SetScreenSize(offscreenWindow->Width(), offscreenWindow->Height());
      return true;
    }
    case RendererKind::Window:
      engine::Renderer::Install(engine::RenderBackend::CreateGL());
      if (window) engine::Renderer::SetScreenSize(window->Width(), window->Height());
      return true;
  }
  return true;
}

}  // namespace

void GameSetup::RegisterTypes() {
  engine::TypeRegistry::Register<DemoSpinner>("DemoSpinner");
#ifdef LINEGAME_HAS_MUSIC
  engine::TypeRegistry::Register<Veltor::AudioPlayer>("AudioPlayer");
#endif
#ifdef LINEGAME_HAS_PRESENTATION
  Veltor::RegisterPresentationTypes();
#endif
}

bool GameSetup::Install(const SetupOptions& options, engine::Window* window) {
  static bool installed = false;
  engine::Application::SetHeadless(options.headless);
  if (installed) return true;
  installed = true;
  engine::ProjectSettings::Load();
  engine::DataModule::Install();
  engine::Input::Install();
  engine::Audio::Install(options.headless ? engine::AudioBackendKind::Offline : engine::AudioBackendKind::Auto);
  engine::Tweens::Install();
  engine::AnimModule::Install();
  engine::Physics::Install();
  if (!StartRenderer(options, window)) return false;
  RegisterTypes();
#ifdef LINEGAME_HAS_MUSIC
  SetMusicTimeSource(&MusicPosition);
#endif
  return true;
}

bool GameSetup::Screenshot(const std::string& file) { return engine::Screenshot::Capture(file); }

}  // namespace app
