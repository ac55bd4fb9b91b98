/*
 * Registers nine component types with the engine's type registry, each under a text name equal to
 * its class name. The names are plain literals, so renaming a class does not change the name it is
 * registered under. The function keeps no state of its own; a component added to this group needs
 * both its header and a line here.
 */
#include "ui/options/OptionsTypes.h"

#include "engine/data/TypeRegistry.h"
#include "ui/options/GameFullScreen.h"
#include "ui/options/GameHighlightLineColor.h"
#include "ui/options/GameMusicDelay.h"
#include "ui/options/GamePercentageDisplay.h"
#include "ui/options/GameQualityController.h"
#include "ui/options/GameResolution.h"
#include "ui/options/GameVolume.h"
#include "ui/options/OptionSwitch.h"
#include "ui/options/OptionsPage.h"

namespace Veltor::NewUI {

void RegisterOptionsTypes() {
  engine::TypeRegistry::Register<GameQualityController>("GameQualityController");
  engine::TypeRegistry::Register<GameVolume>("GameVolume");
  engine::TypeRegistry::Register<GameMusicDelay>("GameMusicDelay");
  engine::TypeRegistry::Register<GameHighlightLineColor>("GameHighlightLineColor");
  engine::TypeRegistry::Register<GamePercentageDisplay>("GamePercentageDisplay");
  engine::TypeRegistry::Register<GameFullScreen>("GameFullScreen");
  engine::TypeRegistry::Register<GameResolution>("GameResolution");
  engine::TypeRegistry::Register<OptionsPage>("OptionsPage");
  engine::TypeRegistry::Register<OptionSwitch>("OptionSwitch");
}

}  // namespace Veltor::NewUI
