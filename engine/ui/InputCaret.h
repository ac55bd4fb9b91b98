#pragma once
// The caret, the selection and the composition underline of an input field, drawn over its label:
// an object made at run time under the label that fills it, so both share one local space.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {

class InputField;
class Text;

class InputCaret final : public Graphic {
 public:
  Ref<InputField> field;
  Ref<engine::Text> label;

  // The field marks the caret dirty whenever the caret, the selection, the text or the blink changes.
  void OnPopulateMesh(UiMesh& mesh) override;

 private:
  // The label's character index for a character of the shown text.
  int LabelIndex(const std::u32string& shown, int index) const;
};

}  // namespace engine
