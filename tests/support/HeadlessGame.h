#pragma once
// The whole game set up as a headless run starts it (null renderer, offline audio), with its store
// in a test's own file, for suites that drive pages and scene loads through the real game.
#include <string>

#include "app/GameSetup.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Resources.h"
#include "engine/prefs/Prefs.h"

namespace test_support {

inline void InstallHeadlessGame(const std::string& prefsFile) {
  engine::Prefs::Open(prefsFile);
  app::SetupOptions options;
  options.headless = true;
  options.renderer = app::RendererKind::Null;
  app::GameSetup::Install(options);
}

// What every such suite undoes at its end: the world, the loaded assets and the store.
inline void CloseHeadlessGame() {
  engine::FrameLoop::ResetWorld();
  engine::Resources::ClearCache();
  engine::Prefs::Close();
}

}  // namespace test_support
