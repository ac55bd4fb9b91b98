/*
 * Enters the menu's behaviour classes in the type registry, each under a name given as a string.
 */
#include "ui/menu/MenuTypes.h"

#include "engine/data/TypeRegistry.h"
#include "ui/menu/BannerButton.h"
#include "ui/menu/ButtonBannerController.h"
#include "ui/menu/DisplayTestInformation.h"
#include "ui/menu/EventsController.h"
#include "ui/menu/ExtendImage.h"
#include "ui/menu/GameMainUIController.h"
#include "ui/menu/GoToWebsite.h"
#include "ui/menu/MaterialColorInitializer.h"
#include "ui/menu/MenuKeys.h"
#include "ui/menu/MenuPages.h"
#include "ui/menu/RectRolling.h"
#include "ui/menu/SearchPageController.h"
#include "ui/menu/SearchPageLevel.h"

namespace Veltor::NewUI {

// A new behaviour for these pages needs its header included above and a line here. LevelCoverImage
// has none because it is not a behaviour: its layers are made in code by Create.
void RegisterMenuTypes() {
  using engine::TypeRegistry;
  // The name is a plain string that does not follow a renamed class, so the two have to be kept
  // equal by hand.
  TypeRegistry::Register<GameMainUIController>("GameMainUIController");
  TypeRegistry::Register<SearchPageController>("SearchPageController");
  TypeRegistry::Register<SearchPageLevel>("SearchPageLevel");
  TypeRegistry::Register<RectRolling>("RectRolling");
  TypeRegistry::Register<ButtonBannerController>("ButtonBannerController");
  TypeRegistry::Register<BannerButton>("BannerButton");
  TypeRegistry::Register<EventsController>("EventsController");
  TypeRegistry::Register<GoToWebsite>("GoToWebsite");
  TypeRegistry::Register<ExtendImage>("ExtendImage");
  TypeRegistry::Register<DisplayTestInformation>("DisplayTestInformation");
  TypeRegistry::Register<MaterialColorInitializer>("MaterialColorInitializer");
  TypeRegistry::Register<MenuKeys>("MenuKeys");
  TypeRegistry::Register<MenuPages>("MenuPages");
}

}  // namespace Veltor::NewUI
