#pragma once
// Keeps labels in the current language: each entry's label shows its key's text in the language's
// font family, set when the component first starts and again in the frame the language changes.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "storage/Language.h"

namespace Veltor::NewUI {

struct SingleText {
  engine::Ref<engine::Text> text;
  std::string key;
  FontStyle style = FontStyle::Thin;

  static void Reflect(engine::TypeBuilder<SingleText>& t) {
    t.Field("text", &SingleText::text).Field("key", &SingleText::key).Field("style", &SingleText::style);
  }
};

class GameLanguageTextController : public engine::Behaviour {
 public:
  std::vector<SingleText> texts;

  void SetTexts(Language language);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static void Reflect(engine::TypeBuilder<GameLanguageTextController>& t) {
    t.Field("texts", &GameLanguageTextController::texts);
  }

 private:
  engine::EventToken subscription_ = 0;
};

}  // namespace Veltor::NewUI
