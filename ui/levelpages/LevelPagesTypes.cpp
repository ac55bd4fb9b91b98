/*
 * Hands the four page components to the type registry, each under a string equal to its class
 * name. The strings are independent of the classes, so renaming a class does not change its
 * registered name.
 */
#include "ui/levelpages/LevelPagesTypes.h"

#include "engine/data/TypeRegistry.h"
#include "ui/levelpages/MainPageController.h"
#include "ui/levelpages/PausePageController.h"
#include "ui/levelpages/RevivalPageController.h"
#include "ui/levelpages/StartPageController.h"

namespace Veltor::NewUI {

void RegisterLevelPagesTypes() {
  engine::TypeRegistry::Register<StartPageController>("StartPageController");
  engine::TypeRegistry::Register<PausePageController>("PausePageController");
  engine::TypeRegistry::Register<RevivalPageController>("RevivalPageController");
  engine::TypeRegistry::Register<MainPageController>("MainPageController");
}

}  // namespace Veltor::NewUI
