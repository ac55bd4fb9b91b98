/*
 * Keeps the text as code points and converts to and from UTF-8 at its edges, so that caret, anchor
 * and limit count characters. Typed and assigned text take the same path: it is decoded, the
 * selection is removed, and each character is checked against the content type at the caret before
 * it goes in. Deletions and moves find their target through the cluster and word helpers, then
 * bring the anchor to the caret unless a selection is being extended. The composition is held
 * apart and joined to the text only for display.
 */
#include "engine/ui/TextEditBuffer.h"

#include <algorithm>

namespace engine {
namespace {

// Besides the ASCII blanks, the ideographic space and the no-break space separate words.
bool IsSpace(char32_t c) {
  return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == 0x3000 || c == 0xA0;
}
bool IsAsciiDigit(char32_t c) {
  return c >= U'0' && c <= U'9';
}
bool IsAsciiLetter(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

}  // namespace

// Malformed input is dropped without a replacement character, so the result can be shorter than
// expected but holds only valid code points. The bytes E1 BA A1 give 1, 3A and 21 in hex, which
// combine to U+1EA1.
std::u32string TextEditBuffer::Decode(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t c = 0;
    // The smallest code point that needs this many bytes; anything below it is an overlong form.
    // C0 80 would decode to 0, under 0x80, and is refused.
    char32_t min = 0;
    if (b0 < 0x80) {
      c = b0;
    } else if ((b0 & 0xE0) == 0xC0) {
      extra = 1, c = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
      extra = 2, c = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
      extra = 3, c = b0 & 0x07, min = 0x10000;
    } else {
      ++i;  // a stray continuation or an impossible lead byte
      continue;
    }
    bool ok = true;
    for (int k = 1; ok && k <= extra; ++k) {
      const size_t at = i + static_cast<size_t>(k);
      const auto b = at < s.size() ? static_cast<unsigned char>(s[at]) : 0;
      if ((b & 0xC0) != 0x80) {
        ok = false;
        // For E1 41 the second byte is no continuation, so extra becomes 0, only E1 is skipped and
        // the letter A is still read.
        extra = k - 1;  // resume at the byte that broke the sequence
        break;
      }
      c = (c << 6) | (b & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    // Overlong forms and surrogates are refused: they are how filters get bypassed.
    if (!ok || c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) continue;
    out.push_back(c);
  }
  return out;
}

// The reverse of Decode(): the lead byte takes the top bits and each following byte six more. It
// does no checks of its own and relies on text_ having been filled from decoded input.
std::string TextEditBuffer::Encode(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

// Marks, the zero-width joiner and variation selectors, which belong to the character before them.
// The cluster helpers use this to keep the caret from stopping in front of one.
bool TextEditBuffer::IsCombining(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
         (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F) || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F);
}

// Judges one character against the text as it is at that moment, so Insert() must have removed the
// selection first. The index may equal the length, meaning the end.
bool TextEditBuffer::Accepts(const std::u32string& text, int index, char32_t c) const {
  // Control characters never enter a field; a newline only where the field keeps lines.
  if (c == U'\n') return lineType == LineType::MultiLineNewline;
  if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) return c == U'\t' && lineType != LineType::SingleLine;
  switch (contentType) {
    case ContentType::Standard:
    case ContentType::Autocorrected:
    case ContentType::Password:
      return true;
    case ContentType::Pin:
      return IsAsciiDigit(c);
    case ContentType::IntegerNumber:
      // Nothing may go before a leading minus: in "-5" a 3 at index 0 would give "3-5" and is
      // refused, while at index 1 it gives "-35".
      if (IsAsciiDigit(c)) return !(index == 0 && !text.empty() && text[0] == U'-');
      return c == U'-' && index == 0 && (text.empty() || text[0] != U'-');
    case ContentType::DecimalNumber:
      if (IsAsciiDigit(c)) return !(index == 0 && !text.empty() && text[0] == U'-');
      if (c == U'-') return index == 0 && (text.empty() || text[0] != U'-');
      // One point in the whole text, and not in front of the minus.
      return c == U'.' && text.find(U'.') == std::u32string::npos && !(index == 0 && !text.empty() && text[0] == U'-');
    case ContentType::Alphanumeric:
      return IsAsciiDigit(c) || IsAsciiLetter(c);
    case ContentType::Name:
      // Refuses a space at the start or right after another one; only the character before is
      // looked at.
      return !IsAsciiDigit(c) && (c != U' ' || (index > 0 && text[static_cast<size_t>(index) - 1] != U' '));
    case ContentType::EmailAddress: {
      if (IsAsciiDigit(c) || IsAsciiLetter(c)) return true;
      if (c == U'@') return text.find(U'@') == std::u32string::npos;
      static constexpr std::u32string_view kAllowed = U"!#$%&'*+-/=?^_`{|}~";
      if (kAllowed.find(c) != std::u32string_view::npos) return true;
      if (c != U'.') return false;
      // Looks at both neighbours, since typing in the middle could form a double dot from either
      // side.
      const bool afterDot = index > 0 && text[static_cast<size_t>(index) - 1] == U'.';
      const bool beforeDot = static_cast<size_t>(index) < text.size() && text[static_cast<size_t>(index)] == U'.';
      return !afterDot && !beforeDot;
    }
  }
  return true;
}

void TextEditBuffer::SetText(std::string_view utf8) {
  text_.clear();
  caret_ = anchor_ = 0;
  // Both indices are already 0, so there is no selection to delete and the filter sees the text
  // grow from empty.
  Insert(utf8);
  caret_ = anchor_ = Length();
}

std::string TextEditBuffer::Text() const {
  return Encode(text_);
}

std::string TextEditBuffer::SelectedText() const {
  return Encode(std::u32string_view(text_).substr(static_cast<size_t>(SelectionStart()),
                                                  static_cast<size_t>(SelectionEnd() - SelectionStart())));
}

// Steps back from a mark to its base. With "a" and a combining accent, index 1 gives 0, while
// index 2 is the end of the text and stays.
int TextEditBuffer::ClusterStart(int index) const {
  index = std::clamp(index, 0, Length());
  while (index > 0 && index < Length() && IsCombining(text_[static_cast<size_t>(index)])) --index;
  return index;
}

int TextEditBuffer::NextCluster(int index) const {
  if (index >= Length()) return Length();
  ++index;
  while (index < Length() && IsCombining(text_[static_cast<size_t>(index)])) ++index;
  return index;
}

// Going back one character may land on a mark, so ClusterStart() carries on to the base.
int TextEditBuffer::PreviousCluster(int index) const {
  if (index <= 0) return 0;
  return ClusterStart(index - 1);
}

// Skips spaces first, then the word: from the end of "one two " it stops at 4. WordRight() goes
// over the word first and then the spaces, so from 0 in the same text it also stops at 4.
int TextEditBuffer::WordLeft(int index) const {
  while (index > 0 && IsSpace(text_[static_cast<size_t>(index) - 1])) --index;
  while (index > 0 && !IsSpace(text_[static_cast<size_t>(index) - 1])) --index;
  return index;
}

int TextEditBuffer::WordRight(int index) const {
  while (index < Length() && !IsSpace(text_[static_cast<size_t>(index)])) ++index;
  while (index < Length() && IsSpace(text_[static_cast<size_t>(index)])) ++index;
  return index;
}

// Only the caret is snapped to a cluster; when extending, the anchor stays as it was.
void TextEditBuffer::SetCaret(int index, bool extend) {
  caret_ = ClusterStart(index);
  if (!extend) anchor_ = caret_;
}

void TextEditBuffer::SelectAll() {
  anchor_ = 0;
  caret_ = Length();
}

// Both indices go to the start of the removed range, since either could otherwise point past the
// shorter text.
bool TextEditBuffer::DeleteSelection() {
  if (!HasSelection()) return false;
  const int start = SelectionStart();
  text_.erase(static_cast<size_t>(start), static_cast<size_t>(SelectionEnd() - start));
  caret_ = anchor_ = start;
  return true;
}

bool TextEditBuffer::Insert(std::string_view utf8) {
  const std::u32string typed = Decode(utf8);
  if (typed.empty()) return false;
  // The selection goes before the limit and the filter are checked, so replaced characters make
  // room. With a limit of 5 and "ell" selected in "hello", typing "abcd" gives "habco". The
  // selection is lost even when all the typed characters are refused.
  bool changed = DeleteSelection();
  for (char32_t c : typed) {
    if (c == U'\r') c = U'\n';
    // The limit ends the loop, while a refused character is merely skipped and the rest still gets
    // its turn.
    if (characterLimit > 0 && Length() >= characterLimit) break;
    if (!Accepts(text_, caret_, c)) continue;
    text_.insert(text_.begin() + caret_, c);
    ++caret_;
    changed = true;
  }
  anchor_ = caret_;
  return changed;
}

// A selection is removed alone, even for a word deletion. Otherwise the range runs back to the
// cluster or word start, so a base and its marks go together.
bool TextEditBuffer::Backspace(bool word) {
  if (DeleteSelection()) return true;
  if (caret_ == 0) return false;
  const int from = word ? WordLeft(caret_) : PreviousCluster(caret_);
  text_.erase(static_cast<size_t>(from), static_cast<size_t>(caret_ - from));
  caret_ = anchor_ = from;
  return true;
}

// The caret stays in place because only text after it is removed; with no selection the anchor is
// already there.
bool TextEditBuffer::Delete(bool word) {
  if (DeleteSelection()) return true;
  if (caret_ >= Length()) return false;
  const int to = word ? WordRight(caret_) : NextCluster(caret_);
  text_.erase(static_cast<size_t>(caret_), static_cast<size_t>(to - caret_));
  return true;
}

void TextEditBuffer::MoveLeft(bool extend, bool word) {
  // A plain move collapses the selection to its left edge without going further: with 2 to 5
  // selected the caret ends at 2. A word move starts from the caret instead.
  if (HasSelection() && !extend && !word) {
    caret_ = anchor_ = SelectionStart();
    return;
  }
  caret_ = word ? WordLeft(caret_) : PreviousCluster(caret_);
  if (!extend) anchor_ = caret_;
}

void TextEditBuffer::MoveRight(bool extend, bool word) {
  if (HasSelection() && !extend && !word) {
    caret_ = anchor_ = SelectionEnd();
    return;
  }
  caret_ = word ? WordRight(caret_) : NextCluster(caret_);
  if (!extend) anchor_ = caret_;
}

void TextEditBuffer::MoveHome(bool extend) {
  caret_ = 0;
  if (!extend) anchor_ = caret_;
}

void TextEditBuffer::MoveEnd(bool extend) {
  caret_ = Length();
  if (!extend) anchor_ = caret_;
}

// The cursor counts decoded characters, not bytes, and is clamped to the composition. An empty
// string ends the composing display; text_ is not touched.
void TextEditBuffer::SetComposition(std::string_view utf8, int cursor) {
  composition_ = Decode(utf8);
  compositionCursor_ = std::clamp(cursor, 0, static_cast<int>(composition_.size()));
}

std::string TextEditBuffer::DisplayText() const {
  std::u32string shown = text_;
  shown.insert(static_cast<size_t>(caret_), composition_);
  // One mask per code point keeps the length unchanged, so the index from DisplayCaret() still
  // fits the masked text.
  if (Masked()) std::fill(shown.begin(), shown.end(), maskCharacter);
  return Encode(shown);
}

int TextEditBuffer::DisplayCaret() const {
  // With the caret at 3 and the composition cursor at 2, the shown caret is at 5.
  return caret_ + (composition_.empty() ? 0 : compositionCursor_);
}

}  // namespace engine
