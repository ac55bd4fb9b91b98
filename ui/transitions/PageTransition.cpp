/*
 * Both directions pass the same two lists with their roles swapped, and neither waits for the
 * returned operation.
 */
#include "ui/transitions/PageTransition.h"

#include "ui/transitions/FunctionHelperPages.h"

namespace Veltor::NewUI {

void PageTransition::TransitForward() {
  FunctionHelperPages::DoPageTransition(fadeInCanvasGroups, fadeOutCanvasGroups, DURATION);
}

void PageTransition::TransitBackward() {
  FunctionHelperPages::DoPageTransition(fadeOutCanvasGroups, fadeInCanvasGroups, DURATION);
}

}  // namespace Veltor::NewUI
