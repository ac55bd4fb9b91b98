/*
 * Draws the selection bands, the composition underline and the caret of a focused field; an
 * unfocused field leaves the mesh empty. Positions come from the field's buffer and rectangles
 * from the label's layout. The two count differently, so LabelIndex stands between them wherever a
 * buffer position becomes a place on screen.
 */
#include "engine/ui/InputCaret.h"

#include <algorithm>

#include "engine/math/Color32.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextEditBuffer.h"

namespace engine {

// Goes by way of bytes, because laid-out characters remember the byte they came from: index 1 in
// "éa" is byte 2. A position with no laid-out character of its own falls to the next one, and one
// past the end gives the character count.
int InputCaret::LabelIndex(const std::u32string& shown, int index) const {
  const engine::Text* l = label.Get();
  if (!l) return 0;
  const auto& chars = l->GetTextInfo().characters;
  index = std::clamp(index, 0, static_cast<int>(shown.size()));
  const int byte =
      static_cast<int>(TextEditBuffer::Encode(std::u32string_view(shown).substr(0, static_cast<size_t>(index))).size());
  for (size_t i = 0; i < chars.size(); ++i)
    if (chars[i].sourceIndex >= byte) return static_cast<int>(i);
  return static_cast<int>(chars.size());
}

void InputCaret::OnPopulateMesh(UiMesh& mesh) {
  mesh.Clear();
  InputField* f = field.Get();
  engine::Text* l = label.Get();
  if (!f || !l || !f->IsFocused()) return;
  // The layout has to match the label's current text before its characters are read below.
  l->ForceMeshUpdate();
  const TextEditBuffer& b = f->Buffer();
  const std::u32string shown = TextEditBuffer::Decode(l->text);
  const auto& chars = l->GetTextInfo().characters;
  const Color32 selection = Color32(f->selectionColor);
  const Color32 caret = Color32(f->caretColor);
  // The selection: one band per line between the first and last selected character's edges.
  if (b.HasSelection() && b.Composition().empty()) {
    const int from = LabelIndex(shown, b.SelectionStart()), to = LabelIndex(shown, b.SelectionEnd());
    int i = from;
    while (i < to) {
      const int line = i < static_cast<int>(chars.size()) ? chars[static_cast<size_t>(i)].lineIndex : -1;
      int j = i;
      while (j < to && chars[static_cast<size_t>(j)].lineIndex == line) ++j;
      if (line >= 0) {
        const Rect start = l->CaretRect(i);
        const TextCharacterInfo& last = chars[static_cast<size_t>(j - 1)];
        // At least one unit wide, so a line whose selected characters have no advance still shows
        // a band.
        const float end = std::max(start.x + 1, last.origin + last.advance);
        mesh.AddQuad({start.x, start.y}, {end, start.y + start.height}, selection, {0, 0}, {1, 1});
      }
      // j is the first character on another line; the i + 1 guarantees progress.
      i = std::max(j, i + 1);
    }
  }
  // The composition's underline.
  const int composing = static_cast<int>(b.Composition().size());
  if (composing > 0) {
    const int from = LabelIndex(shown, b.Caret()), to = LabelIndex(shown, b.Caret() + composing);
    const Rect a = l->CaretRect(from), z = l->CaretRect(to);
    const float right = z.y == a.y ? z.x : a.x + a.height;  // a wrapped composition: underline its start
    // Six percent of the line height but no less than 1: a height of 30 gives 1.8, a height of 10
    // gives 1.
    mesh.AddQuad({a.x, a.y}, {std::max(right, a.x + 1), a.y + std::max(1.0f, a.height * 0.06f)}, caret, {0, 0}, {1, 1});
  }
  if (f->CaretVisible()) {
    const Rect r = l->CaretRect(LabelIndex(shown, b.DisplayCaret()));
    const float w = static_cast<float>(std::max(f->caretWidth, 1));
    mesh.AddQuad({r.x, r.y}, {r.x + w, r.y + r.height}, caret, {0, 0}, {1, 1});
  }
}

}  // namespace engine
