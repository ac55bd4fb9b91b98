/*
 * Runs an editing session over three copies of the text: the public `text`, the buffer that edits
 * it, and the label that displays it. Activation takes the keyboard and remembers the text, key
 * events change the buffer, AfterEdit copies the result out and tells listeners, and deactivation
 * gives the keyboard back. UpdateLabel records which text was last shown, and LateUpdate uses that
 * record to notice a direct write to `text`. SyncSettings has to run before text enters the
 * buffer, which works from its own copies of the settings.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputCaret.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

namespace engine {

void InputField::SyncSettings() {
  buffer_.contentType = contentType;
  buffer_.lineType = lineType;
  buffer_.characterLimit = characterLimit;
  // Of a longer mask string just the first character counts, and an empty one falls back to '*'.
  const std::u32string mask = TextEditBuffer::Decode(asteriskChar);
  buffer_.maskCharacter = mask.empty() ? U'*' : mask.front();
}

void InputField::SetText(const std::string& value) {
  Set(value, true);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
  Set(value, false);
}

// The buffer may alter the value, so the change is judged by its result: if "12a" comes out as
// "12" and `text` already was "12", no event is raised. Listeners run last, when `text` and the
// label are up to date.
void InputField::Set(const std::string& value, bool notify) {
  SyncSettings();
  const int caret = buffer_.Caret();
  buffer_.SetText(value);
  // An outside write during editing should not throw the caret to another place.
  if (focused_) buffer_.SetCaret(caret);
  const bool changed = buffer_.Text() != text;
  text = buffer_.Text();
  UpdateLabel();
  if (notify && changed) {
    onValueChanged.Invoke();
    valueChanged.Invoke(text);
  }
}

// Expects the buffer to be edited already. It notifies without comparing, so call it just for real
// changes.
void InputField::AfterEdit() {
  text = buffer_.Text();
  UpdateLabel();
  onValueChanged.Invoke();
  valueChanged.Invoke(text);
}

void InputField::UpdateLabel() {
  // Recorded even without a label; otherwise LateUpdate would take the same text for a new write
  // in each frame.
  shownText_ = text;
  if (engine::Text* label = textComponent.Get()) {
    // Typed text is shown as typed: "<b>" from a user must not turn into bold.
    label->supportRichText = false;
    const std::string shown = buffer_.DisplayText();
    if (label->text != shown) label->SetText(shown);
  }
  // During a composition `text` can still be empty while the label already shows the composed
  // characters, so the placeholder has to hide then too.
  if (Graphic* p = placeholder.Get()) p->SetEnabled(text.empty() && buffer_.Composition().empty());
  if (InputCaret* c = caret_.Get()) c->SetVerticesDirty();
}

void InputField::EnsureCaret() {
  engine::Text* label = textComponent.Get();
  // Does nothing once a caret exists, so Start and activation can both call it.
  if (!label || caret_) return;
  GameObject* go = GameObject::Create(GetGameObject()->Name() + " Caret", GetGameObject()->GetScene());
  go->GetTransform()->SetParent(label->GetTransform(), false);
  auto* rt = go->AddComponent<RectTransform>();
  // Anchors on the label's corners with no extra size make the caret object fill the label. With
  // the same pivot as well, both have their origin at the same point, and the label's rectangles
  // can be drawn without conversion.
  rt->anchorMin = Vector2::Zero();
  rt->anchorMax = Vector2::One();
  rt->sizeDelta = Vector2::Zero();
  rt->anchoredPosition = Vector2::Zero();
  if (auto* lr = label->GetComponent<RectTransform>()) rt->pivot = lr->pivot;
  auto* caret = go->AddComponent<InputCaret>();
  // The caret lies over the label and must not catch presses meant for the field.
  caret->raycastTarget = false;
  caret->field = this;
  caret->label = label;
  caret_ = caret;
}

void InputField::Start() {
  SyncSettings();
  buffer_.SetText(text);
  // Written back so that `text` holds what the buffer accepted, not the raw value from the scene.
  text = buffer_.Text();
  EnsureCaret();
  UpdateLabel();
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  SyncSettings();
  if (buffer_.Text() != text) buffer_.SetText(text);
  UpdateLabel();
}

void InputField::OnDisable() {
  // Ends the session first, so a disabled field does not keep the keyboard and end-edit listeners
  // still hear of it.
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::LateUpdate() {
  Selectable::LateUpdate();
  // Settings or text written directly since the last frame.
  if (text != shownText_) Set(text, false);
  // The existing text goes through the buffer again under the new settings. Listeners are not
  // told, even if the text comes out different.
  if (buffer_.contentType != contentType || buffer_.characterLimit != characterLimit || buffer_.lineType != lineType) {
    SyncSettings();
    Set(text, false);
  }
  if (focused_) {
    if (InputCaret* c = caret_.Get()) {
      // Blinking redraws the caret only when it appears or disappears.
      const bool visible = CaretVisible();
      if (visible != blinkShown_) {
        blinkShown_ = visible;
        c->SetVerticesDirty();
      }
    }
  }
}

// Visible in the first half of each period: a rate of 0.85 gives a period of about 1.18 seconds,
// so the caret shows for about 0.59 and hides for as long. A rate of zero or less means a steady
// caret and also keeps the division below from meeting zero.
bool InputField::CaretVisible() const {
  if (!focused_ || buffer_.HasSelection()) return false;
  if (caretBlinkRate <= 0) return true;
  const double period = 1.0 / caretBlinkRate;
  return std::fmod(Time::UnscaledTime() - blinkStart_, period) < period * 0.5;
}

// Starting the period anew makes the caret visible at once, so it can be followed while typing or
// moving.
void InputField::RestartBlink() {
  blinkStart_ = Time::UnscaledTime();
  if (InputCaret* c = caret_.Get()) c->SetVerticesDirty();
}

void InputField::ActivateInputField() {
  if (focused_ || !IsActiveAndEnabled() || !IsInteractable() || !textComponent) return;
  EnsureCaret();
  SyncSettings();
  if (buffer_.Text() != text) buffer_.SetText(text);
  original_ = text;
  focused_ = true;
  buffer_.SelectAll();
  Rect area;
  if (auto* rt = GetComponent<RectTransform>()) area = rt->ScreenRect();
  Input::SetTextInputActive(true, area);
  RestartBlink();
  UpdateLabel();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the events at the end, so a listener that deactivates the field again returns
  // at the check above and does not raise them twice.
  focused_ = false;
  dragSelecting_ = false;
  // An unfinished composition is dropped; it does not become part of `text`.
  buffer_.SetComposition("", 0);
  buffer_.SetCaret(buffer_.Caret());
  Input::SetTextInputActive(false);
  UpdateLabel();
  onEndEdit.Invoke();
  endEdit.Invoke(text);
}

// The reverse of the caret's LabelIndex: in "éa", a hit on the character that starts at byte 2
// decodes the first two bytes and gives index 1. If the point cannot be mapped, the result is the
// current caret, so nothing moves.
int InputField::IndexAtScreen(Vector2 screen) const {
  engine::Text* label = textComponent.Get();
  auto* rt = label ? label->GetComponent<RectTransform>() : nullptr;
  Vector2 local;
  if (!rt || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screen, local)) return buffer_.Caret();
  label->ForceMeshUpdate();
  const int labelIndex = label->CaretIndexAt(local);
  const auto& chars = label->GetTextInfo().characters;
  // Back from the label's character to the byte it came from, then to the character of the text.
  const int byte = labelIndex < static_cast<int>(chars.size()) ? chars[static_cast<size_t>(labelIndex)].sourceIndex
                                                               : static_cast<int>(label->text.size());
  return static_cast<int>(
      TextEditBuffer::Decode(std::string_view(label->text).substr(0, static_cast<size_t>(byte))).size());
}

void InputField::OnPointerDown(PointerEventData& e) {
  if (!IsActiveAndEnabled() || !IsInteractable() || e.button != PointerButton::Left) return;
  const bool wasFocused = focused_;
  // If the base class selects the field during the press, OnSelect would start editing by itself.
  // The flag holds that back and leaves activation to the call below.
  activateOnSelect_ = false;
  Selectable::OnPointerDown(e);
  activateOnSelect_ = true;
  ActivateInputField();
  // A press on a field already being edited places the caret; the first press selects everything.
  if (wasFocused) {
    buffer_.SetCaret(IndexAtScreen(e.position), Input::ShiftHeld());
    RestartBlink();
    UpdateLabel();
  }
}

void InputField::OnPointerClick(PointerEventData& e) {
  if (!focused_ || e.button != PointerButton::Left) return;
  if (e.clickCount == 2) {
    buffer_.SelectAll();
    UpdateLabel();
  }
}

void InputField::OnBeginDrag(PointerEventData& e) {
  if (!focused_ || e.button != PointerButton::Left) return;
  dragSelecting_ = true;
  // The selection starts from where the button went down, not from where the pointer had got to
  // when the drag began.
  buffer_.SetCaret(IndexAtScreen(e.pressPosition));
}

void InputField::OnDrag(PointerEventData& e) {
  if (!dragSelecting_ || !focused_) return;
  buffer_.SetCaret(IndexAtScreen(e.position), true);
  UpdateLabel();
}

void InputField::OnEndDrag(PointerEventData&) {
  dragSelecting_ = false;
}

void InputField::OnSelect(BaseEventData& e) {
  Selectable::OnSelect(e);
  if (activateOnSelect_) ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
  DeactivateInputField();
  Selectable::OnDeselect(e);
}

void InputField::OnSubmit(BaseEventData& e) {
  // During editing the event is merely consumed, since OnUpdateSelected handles Enter itself.
  if (!focused_) ActivateInputField();
  e.Use();
}

// Returns whether the text changed. Caret and selection moves return false, and the caller finds
// them by comparing caret and anchor before and after. Events without a key code carry typed text.
bool InputField::ProcessKey(const KeyboardEvent& k) {
  if (k.key == KeyCode::None) {
    if (readOnly) return false;
    return buffer_.Insert(k.text);
  }
  const bool shift = Input::ShiftHeld();
  const bool ctrl = Input::ShortcutHeld();
  switch (k.key) {
    case KeyCode::Backspace:
      return !readOnly && buffer_.Backspace(ctrl);
    case KeyCode::Delete:
      return !readOnly && buffer_.Delete(ctrl);
    case KeyCode::LeftArrow:
      buffer_.MoveLeft(shift, ctrl);
      return false;
    case KeyCode::RightArrow:
      buffer_.MoveRight(shift, ctrl);
      return false;
    case KeyCode::Home:
    case KeyCode::UpArrow:
      // Up and Down stand in for Home and End on a single line; with several lines they do nothing
      // here.
      if (k.key == KeyCode::UpArrow && MultiLine()) return false;
      buffer_.MoveHome(shift);
      return false;
    case KeyCode::End:
    case KeyCode::DownArrow:
      if (k.key == KeyCode::DownArrow && MultiLine()) return false;
      buffer_.MoveEnd(shift);
      return false;
    case KeyCode::A:
      if (ctrl) buffer_.SelectAll();
      return false;
    case KeyCode::C:
    case KeyCode::X: {
      if (!ctrl || !buffer_.HasSelection()) return false;
      // A password never leaves the field.
      if (contentType == ContentType::Password || contentType == ContentType::Pin) return false;
      Input::SetClipboard(buffer_.SelectedText());
      // In a read-only field, cut still copies but removes nothing.
      return k.key == KeyCode::X && !readOnly && buffer_.DeleteSelection();
    }
    case KeyCode::V:
      return ctrl && !readOnly && buffer_.Insert(Input::Clipboard());
    case KeyCode::Return:
    case KeyCode::KeypadEnter:
      // In the other modes a fresh Enter is taken as submit before it gets here, so just its
      // repeats arrive, and they are ignored.
      if (lineType == LineType::MultiLineNewline && !readOnly) return buffer_.Insert("\n");
      return false;
    default:
      return false;
  }
}

void InputField::OnUpdateSelected(BaseEventData& e) {
  if (!focused_) return;
  const std::string& composing = Input::CompositionString();
  // Taken before the update, because the key that ends a composition may come in the same frame in
  // which the composition string is already empty. That key must be skipped as well.
  const bool composingBefore = !buffer_.Composition().empty();
  if (TextEditBuffer::Encode(buffer_.Composition()) != composing) {
    buffer_.SetComposition(readOnly ? "" : composing, Input::CompositionCursor());
    UpdateLabel();
  }
  // These flags are acted on after the loop: characters typed before Enter, Escape or Tab in the
  // same frame are applied first, and events after such a key are dropped.
  bool changed = false, moved = false, submit = false, cancel = false, leave = false;
  for (const KeyboardEvent& k : Input::KeyboardEvents()) {
    // While the IME composes, its keys are its own.
    if (k.key != KeyCode::None && (composingBefore || !buffer_.Composition().empty())) continue;
    if (!k.repeat && (k.key == KeyCode::Return || k.key == KeyCode::KeypadEnter) &&
        lineType != LineType::MultiLineNewline) {
      submit = true;
      break;
    }
    if (!k.repeat && k.key == KeyCode::Escape) {
      cancel = true;
      break;
    }
    if (k.key == KeyCode::Tab) {
      leave = true;  // navigation takes it from here
      break;
    }
    const int caret = buffer_.Caret(), anchor = buffer_.Anchor();
    changed |= ProcessKey(k);
    moved |= buffer_.Caret() != caret || buffer_.Anchor() != anchor;
  }
  if (changed) AfterEdit();
  if (changed || moved) {
    RestartBlink();
    UpdateLabel();
  }
  if (cancel) {
    // Escape gives back the text as it was when editing began.
    const bool edited = original_ != text;
    buffer_.SetText(original_);
    text = buffer_.Text();
    UpdateLabel();
    if (edited) {
      onValueChanged.Invoke();
      valueChanged.Invoke(text);
    }
    // A cancelled edit raises the end-edit events too, with the restored text.
    DeactivateInputField();
    e.Use();
    return;
  }
  if (submit) {
    // End-edit listeners run before the submit listeners.
    DeactivateInputField();
    onSubmit.Invoke();
    submitted.Invoke(text);
    e.Use();
    return;
  }
  if (leave) {
    // The event stays unused here, unlike on the other paths of an active field, so that Tab can
    // still move the selection.
    DeactivateInputField();
    return;
  }
  e.Use();
}

}  // namespace engine
