#pragma once
// One language choice of the options page. Bound to its toggle's change: switching it on makes its
// language current. Keep these toggles out of an engine toggle group: their group below decides
// which one is on, without raising toggle events.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Toggle.h"
#include "storage/Language.h"

namespace Veltor::NewUI {

class GameLanguageToggleGroup;

class GameLanguageToggle : public engine::Behaviour {
 public:
  engine::Ref<GameLanguageToggleGroup> group;
  engine::Ref<engine::Toggle> toggle;
  Language language = Language::en_us;

  // Does nothing when its toggle was switched off: only switching a choice on changes the language.
  void SetLanguage();

  static void Reflect(engine::TypeBuilder<GameLanguageToggle>& t);
};

}  // namespace Veltor::NewUI
