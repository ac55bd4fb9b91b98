#pragma once
// The login page's language drop-down: its option positions are the Language values 0 to 5.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Dropdown.h"

namespace Veltor::NewUI {

class SetLanguageLogin : public engine::Behaviour {
 public:
  engine::Ref<engine::Dropdown> dropdown;

  // Bound to the drop-down's change. A position that is no language is logged and ignored.
  void SetLanguage();

  void Start() override;

  static void Reflect(engine::TypeBuilder<SetLanguageLogin>& t) {
    t.Field("dropdown", &SetLanguageLogin::dropdown).Method("SetLanguage", &SetLanguageLogin::SetLanguage);
  }
};

}  // namespace Veltor::NewUI
