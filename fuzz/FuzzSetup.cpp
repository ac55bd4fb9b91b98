#include "fuzz/FuzzSetup.h"

#include "app/GameSetup.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace fuzz {

void InstallGame() {
  static const bool installed = [] {
    // Refusals are the expected outcome of most inputs: keep them off the console.
    engine::Log::SetConsoleEnabled(false);
    app::GameSetup::Install({true});
    engine::Resources::SetRoot(LINEGAME_SOURCE_DIR "/assets");
    return true;
  }();
  (void)installed;
}

}  // namespace fuzz
