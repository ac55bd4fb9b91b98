#pragma once
// A one- or many-line text entry. Pressed (or selected and submitted) it takes the keyboard: typed
// and pasted text goes through the editing model (content type, limit), the IME's composition shows
// underlined at the caret, arrows/Home/End move the caret (Shift selects, Control jumps words),
// Control+A/C/X/V select all, copy, cut and paste (passwords are never copied), Enter ends a single
// line (onSubmit), Escape gives the text back as it was. The label always shows the text as plain
// characters, never as rich-text tags; passwords and pins show one mask character each. Dragging
// selects. A caret and selection graphic is made under the label at run time.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/SceneEvent.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextEditBuffer.h"

namespace engine {

class InputCaret;
struct KeyboardEvent;
class Text;

class InputField : public Selectable,
                   public IUpdateSelectedHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IPointerClickHandler,
                   public ISubmitHandler {
 public:
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  std::string text;
  ContentType contentType = ContentType::Standard;
  LineType lineType = LineType::SingleLine;
  int characterLimit = 0;
  std::string asteriskChar = "*";
  float caretBlinkRate = 0.85f;
  int caretWidth = 1;
  Color caretColor{0.1960784f, 0.1960784f, 0.1960784f, 1};
  Color selectionColor{0.6588235f, 0.8078431f, 1, 0.7529412f};
  bool readOnly = false;
  SceneEvent onValueChanged;
  SceneEvent onEndEdit;
  SceneEvent onSubmit;
  Event<const std::string&> valueChanged;
  Event<const std::string&> endEdit;
  Event<const std::string&> submitted;

  void SetText(const std::string& value);
  void SetTextWithoutNotify(const std::string& value);
  void SetTextFromScene(std::string value) { SetText(value); }
  bool IsFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  const TextEditBuffer& Buffer() const { return buffer_; }
  // Caret blink: whether the caret shows at this moment.
  bool CaretVisible() const;
  bool MultiLine() const { return lineType != LineType::SingleLine; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnUpdateSelected(BaseEventData& e) override;
  void OnSubmit(BaseEventData& e) override;
  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  static void Reflect(TypeBuilder<InputField>& t);

 private:
  void SyncSettings();
  void Set(const std::string& value, bool notify);
  void AfterEdit();
  void UpdateLabel();
  bool ProcessKey(const KeyboardEvent& k);
  int IndexAtScreen(Vector2 screen) const;
  void EnsureCaret();
  void RestartBlink();

  TextEditBuffer buffer_;
  bool focused_ = false;
  bool dragSelecting_ = false;
  std::string original_;  // the text when editing began, for Escape
  std::string shownText_;
  double blinkStart_ = 0;
  Ref<InputCaret> caret_;
  bool activateOnSelect_ = true;
  bool blinkShown_ = false;
};

}  // namespace engine
