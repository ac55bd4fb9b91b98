#pragma once
// A cross-fade between two sets of canvas groups, bound to buttons. TransitForward fades out the
// groups of fadeInCanvasGroups and fades in those of fadeOutCanvasGroups: the names say which set
// is shown after going back.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"

namespace Veltor::NewUI {

class PageTransition : public engine::Behaviour {
 public:
  static constexpr float DURATION = 0.32f;

  std::vector<engine::Ref<engine::CanvasGroup>> fadeInCanvasGroups;
  std::vector<engine::Ref<engine::CanvasGroup>> fadeOutCanvasGroups;

  void TransitForward();
  void TransitBackward();

  static void Reflect(engine::TypeBuilder<PageTransition>& t) {
    t.Field("fadeInCanvasGroups", &PageTransition::fadeInCanvasGroups)
        .Field("fadeOutCanvasGroups", &PageTransition::fadeOutCanvasGroups)
        .Method("TransitForward", &PageTransition::TransitForward)
        .Method("TransitBackward", &PageTransition::TransitBackward);
  }
};

}  // namespace Veltor::NewUI
