#pragma once
// Keyboard shortcuts of a menu page, active only while its page is shown and accepts input (so a
// key never acts on a page that is fading or covered by another).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"

namespace Veltor::NewUI {

class MenuKeys : public engine::Behaviour {
 public:
  engine::Ref<engine::CanvasGroup> page;
  engine::SceneEvent onLeft;
  engine::SceneEvent onRight;
  engine::SceneEvent onEscape;

  bool PageAcceptsKeys() const;
  void Update() override;

  static void Reflect(engine::TypeBuilder<MenuKeys>& t) {
    t.Field("page", &MenuKeys::page)
        .Field("onLeft", &MenuKeys::onLeft)
        .Field("onRight", &MenuKeys::onRight)
        .Field("onEscape", &MenuKeys::onEscape);
  }
};

}  // namespace Veltor::NewUI
