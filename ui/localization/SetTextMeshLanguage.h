#pragma once
// A 3D text in the current language, set each time its object becomes active. The anniversary
// ending shows the two halves of a "first/second" text on two lines.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/data/TypeBuilder.h"

namespace Veltor::NewUI {

class SetTextMeshLanguage : public engine::Behaviour {
 public:
  std::string key;
  bool anniversaryEnding = false;

  void ShowWords();

  void OnEnable() override;

  static void Reflect(engine::TypeBuilder<SetTextMeshLanguage>& t) {
    t.Field("key", &SetTextMeshLanguage::key)
        .Field("anniversaryEnding", &SetTextMeshLanguage::anniversaryEnding)
        .Method("ShowWords", &SetTextMeshLanguage::ShowWords);
  }
};

}  // namespace Veltor::NewUI
