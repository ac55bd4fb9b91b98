/*
 * Makes the revival page's component type known to the type registry by name.
 */
#include "ui/RevivalPageTypes.h"

#include "engine/data/TypeRegistry.h"
#include "ui/RevivalPageController.h"

namespace Veltor::NewUI {

void RegisterRevivalPageTypes() {
  engine::TypeRegistry::Register<RevivalPageController>("RevivalPageController");
}

}  // namespace Veltor::NewUI
