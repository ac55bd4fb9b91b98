/*
 * Ties the loading page's controller class to the name under which it is registered.
 */
#include "ui/loading/LoadingTypes.h"

#include "engine/data/TypeRegistry.h"
#include "ui/loading/LoadingPageController.h"

namespace Veltor::NewUI {

void RegisterLoadingTypes() {
  engine::TypeRegistry::Register<LoadingPageController>("LoadingPageController");
}

}  // namespace Veltor::NewUI
