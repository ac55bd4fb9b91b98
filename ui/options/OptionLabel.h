#pragma once
// Writes a settings label in the current language's medium font.
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Veltor::NewUI {

class OptionLabel {
 public:
  OptionLabel() = delete;
  static void Show(engine::Text* label, std::string text);
  // Shows or hides a control; a hidden one cannot be reached by the keyboard either.
  static void SetShown(engine::Selectable* control, bool shown);
};

}  // namespace Veltor::NewUI
