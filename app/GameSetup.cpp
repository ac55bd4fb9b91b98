#include "app/GameSetup.h"

#include "app/demo/DemoSpinner.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/ProjectSettings.h"
#include "engine/data/DataModule.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#ifdef LINEGAME_HAS_ENGINE_TWEEN
#include "engine/tween/Tweens.h"
#endif
#ifdef LINEGAME_HAS_ENGINE_PHYSICS
#include "engine/physics/Physics.h"
#endif

namespace app {

void GameSetup::RegisterTypes() { engine::TypeRegistry::Register<DemoSpinner>("DemoSpinner"); }

void GameSetup::Install(const SetupOptions& options) {
  static bool installed = false;
  engine::Application::SetHeadless(options.headless);
  if (installed) return;
  installed = true;
  engine::ProjectSettings::Load();
  engine::DataModule::Install();
  engine::Input::Install();
  engine::Audio::Install(options.headless ? engine::AudioBackendKind::Offline : engine::AudioBackendKind::Auto);
#ifdef LINEGAME_HAS_ENGINE_TWEEN
  engine::Tweens::Install();
#endif
#ifdef LINEGAME_HAS_ENGINE_PHYSICS
  engine::Physics::Install();
#endif
  RegisterTypes();
}

}  // namespace app
