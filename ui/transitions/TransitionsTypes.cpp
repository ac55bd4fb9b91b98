/*
 * Registers six component types with the engine's type registry, each under a literal equal to its
 * class name. A new component of this group needs its header included above and its own line in
 * the function.
 */
#include "ui/transitions/TransitionsTypes.h"

#include "engine/data/TypeRegistry.h"
#include "ui/transitions/MessageWindow.h"
#include "ui/transitions/OptionsShowUp.h"
#include "ui/transitions/PageTransition.h"
#include "ui/transitions/Quit.h"
#include "ui/transitions/QuitAsk.h"
#include "ui/transitions/WelcomeWindow.h"

namespace Veltor::NewUI {

void RegisterTransitionsTypes() {
  engine::TypeRegistry::Register<PageTransition>("PageTransition");
  engine::TypeRegistry::Register<MessageWindow>("MessageWindow");
  engine::TypeRegistry::Register<WelcomeWindow>("WelcomeWindow");
  engine::TypeRegistry::Register<QuitAsk>("QuitAsk");
  engine::TypeRegistry::Register<Quit>("Quit");
  engine::TypeRegistry::Register<OptionsShowUp>("OptionsShowUp");
}

}  // namespace Veltor::NewUI
