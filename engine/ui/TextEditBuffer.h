#pragma once
// The editing model behind an input field, free of drawing: the text as characters (code points),
// a caret and a selection anchor, typing that replaces the selection, deletion and caret moves by
// character, word and line ends, a character limit, what each content type accepts, the IME's
// composition shown at the caret, and the password mask. Indices count characters, never bytes.
// A base character and the combining marks after it move and delete as one, so the caret never
// lands between a Vietnamese vowel and its tone mark.
#include <string>
#include <string_view>

namespace engine {

enum class ContentType {
  Standard = 0,
  Autocorrected = 1,
  IntegerNumber = 2,
  DecimalNumber = 3,
  Alphanumeric = 4,
  Name = 5,
  EmailAddress = 6,
  Password = 7,
  Pin = 8
};
enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };

class TextEditBuffer {
 public:
  ContentType contentType = ContentType::Standard;
  LineType lineType = LineType::SingleLine;
  int characterLimit = 0;  // 0: no limit
  char32_t maskCharacter = U'*';

  // Replaces the whole text (filtered like typing, cut at the limit); caret at the end.
  void SetText(std::string_view utf8);
  std::string Text() const;
  const std::u32string& Characters() const { return text_; }
  int Length() const { return static_cast<int>(text_.size()); }

  int Caret() const { return caret_; }
  int Anchor() const { return anchor_; }
  int SelectionStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
  int SelectionEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
  bool HasSelection() const { return caret_ != anchor_; }
  std::string SelectedText() const;
  // Places the caret (clamped, snapped off combining marks); with `extend` the anchor stays.
  void SetCaret(int index, bool extend = false);
  void SelectAll();

  // Types text at the caret, replacing the selection; characters the content type refuses, and
  // those beyond the limit, are dropped. Returns whether the text changed.
  bool Insert(std::string_view utf8);
  bool Backspace(bool word = false);
  bool Delete(bool word = false);
  bool DeleteSelection();

  void MoveLeft(bool extend, bool word = false);
  void MoveRight(bool extend, bool word = false);
  void MoveHome(bool extend);
  void MoveEnd(bool extend);

  // The IME's text being composed; shown at the caret, not part of Text() until committed.
  void SetComposition(std::string_view utf8, int cursor);
  const std::u32string& Composition() const { return composition_; }

  // What a text label shows: the text with the composition at the caret, every character
  // masked for passwords and pins (the composition too: it is typed text).
  std::string DisplayText() const;
  // The caret's index in DisplayText's characters (inside the composition while composing).
  int DisplayCaret() const;

  // Whether the content type accepts `c` at `index` of `text`.
  bool Accepts(const std::u32string& text, int index, char32_t c) const;

  static std::u32string Decode(std::string_view utf8);
  static std::string Encode(std::u32string_view text);
  static bool IsCombining(char32_t c);

 private:
  int ClusterStart(int index) const;
  int NextCluster(int index) const;
  int PreviousCluster(int index) const;
  int WordLeft(int index) const;
  int WordRight(int index) const;
  bool Masked() const { return contentType == ContentType::Password || contentType == ContentType::Pin; }

  std::u32string text_;
  std::u32string composition_;
  int compositionCursor_ = 0;
  int caret_ = 0;
  int anchor_ = 0;
};

}  // namespace engine
