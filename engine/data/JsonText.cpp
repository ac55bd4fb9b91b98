/*
 * Parses JSON text into a tree under a nesting bound and turns a refusal into one line that names
 * the place. ParseBounded drives the library's SAX parser, whose events BoundedBuilder writes
 * straight into the caller's value while stack_ tracks the open containers. A false result has two
 * sources, told apart by TooDeep(): the depth bound, whose place TooDeepAt finds by scanning the
 * text again, and a parser error, whose offset and reason the builder has stored. ErrorAt then
 * turns the offset into line and column.
 */
#include "engine/data/JsonText.h"

#include <algorithm>
#include <exception>
#include <new>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Builds the value as engine::Json's own parser does (a repeated key keeps its first place and
// its last value), but stops at the first container past the depth bound.
template <class J>
class BoundedBuilder {
 public:
  using number_integer_t = typename J::number_integer_t;
  using number_unsigned_t = typename J::number_unsigned_t;
  using number_float_t = typename J::number_float_t;
  using string_t = typename J::string_t;
  using binary_t = typename J::binary_t;

  BoundedBuilder(J& root, int maxDepth) : root_(root), maxDepth_(static_cast<size_t>(maxDepth)) {}

  // Put returns the address of the stored value, so these events do not stop the parser; only Open
  // past the bound and parse_error answer false.
  bool null() { return Put(J(nullptr)) != nullptr; }
  bool boolean(bool v) { return Put(J(v)) != nullptr; }
  bool number_integer(number_integer_t v) { return Put(J(v)) != nullptr; }
  bool number_unsigned(number_unsigned_t v) { return Put(J(v)) != nullptr; }
  // engine::Json's parser refuses numbers beyond a double (error 406) before they get here.
  bool number_float(number_float_t v, const string_t&) { return Put(J(v)) != nullptr; }
  bool string(string_t& v) { return Put(J(std::move(v))) != nullptr; }
  bool binary(binary_t& v) { return Put(J::binary(std::move(v))) != nullptr; }
  bool start_object(std::size_t) { return Open(J::object()); }
  bool start_array(std::size_t) { return Open(J::array()); }
  bool key(string_t& k) {
    // A single key_ serves nested objects too: the value that follows is stored under it at once,
    // before an inner key can overwrite it.
    key_ = std::move(k);
    return true;
  }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) {
    // Syntax errors point at the character that stopped the parser; a number that overflows at
    // its first digit.
    const bool number = e.id == 406;
    size_t at = position == 0 ? 0 : position - 1;
    // Here `position` lies just past the number. In [1e400] it is 6, and taking off the 5
    // characters of the token gives offset 1.
    if (number) at = position >= token.size() ? position - token.size() : 0;
    offset_ = at;
    reason_ = JsonText::Reason(e);
    return false;
  }

  bool TooDeep() const { return tooDeep_; }
  size_t Offset() const { return offset_; }
  const std::string& ReasonText() const { return reason_; }

 private:
  // Stores a value in the innermost open container, or as the root when none is open. The pointers
  // in stack_ stay good because a parent gets no new member while a child is open, so its storage
  // does not move.
  J* Put(J&& v) {
    if (stack_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    J& top = *stack_.back();
    if (top.is_array()) {
      top.push_back(std::move(v));
      return &top.back();
    }
    J& slot = top[key_];
    slot = std::move(v);
    return &slot;
  }
  bool Open(J&& container) {
    // Checked before the push: with a bound of 256 the 256th nested container is accepted and the
    // 257th stops the parser.
    if (stack_.size() >= maxDepth_) {
      tooDeep_ = true;
      return false;
    }
    stack_.push_back(Put(std::move(container)));
    return true;
  }
  bool Close() {
    stack_.pop_back();
    return true;
  }

  J& root_;
  size_t maxDepth_;
  std::vector<J*> stack_;
  string_t key_;
  bool tooDeep_ = false;
  size_t offset_ = 0;
  std::string reason_;
};

template <class J>
bool ParseBounded(std::string_view text, J& out, std::string& error) {
  out = nullptr;
  try {
    BoundedBuilder<J> builder(out, JsonText::kMaxDepth);
    if (J::sax_parse(text.begin(), text.end(), &builder)) return true;
    if (builder.TooDeep()) {
      // The builder's start events carry no text position, so the offending bracket has to be
      // found again.
      size_t at = JsonText::TooDeepAt(text);
      error = JsonText::ErrorAt(text, at == std::string_view::npos ? text.size() : at,
                                "lists and objects nested deeper than " + std::to_string(JsonText::kMaxDepth));
    } else {
      error = JsonText::ErrorAt(text, builder.Offset(), builder.ReasonText());
    }
  } catch (const std::bad_alloc&) {
    error = "invalid JSON: too large to read";
  } catch (const std::exception& e) {
    error = "invalid JSON: " + JsonText::Reason(e);
  }
  // The builder wrote into `out` directly, so a refused text can leave a partial tree, or a whole
  // one when only trailing characters were wrong.
  out = nullptr;
  return false;
}

}  // namespace

bool JsonText::Parse(std::string_view text, nlohmann::ordered_json& out, std::string& error) {
  return ParseBounded(text, out, error);
}

bool JsonText::Parse(std::string_view text, nlohmann::json& out, std::string& error) {
  return ParseBounded(text, out, error);
}

std::string JsonText::ErrorAt(std::string_view text, size_t offset, std::string_view reason) {
  const size_t end = std::min(offset, text.size());
  size_t line = 1;
  size_t lineStart = 0;
  for (size_t i = 0; i < end; ++i)
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  return "invalid JSON at line " + std::to_string(line) + ", column " + std::to_string(end - lineStart + 1) + ": " +
         std::string(reason);
}

std::string JsonText::Reason(const std::exception& e) {
  std::string what = e.what();
  if (size_t c = what.find("column "); c != std::string::npos) {
    if (size_t colon = what.find(": ", c); colon != std::string::npos) return what.substr(colon + 2);
  } else if (size_t b = what.find("] "); b != std::string::npos) {
    return what.substr(b + 2);
  }
  return what;
}

// Counts brackets without matching their kinds and skips those inside strings; a backslash also
// skips the next character, so an escaped quote does not end the string. With maxDepth 2, "[[["
// gives 2.
size_t JsonText::TooDeepAt(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string_view::npos;
}

nlohmann::json JsonText::ParseOrDiscarded(std::string_view text) {
  nlohmann::json out;
  std::string error;
  // A discarded value keeps a refusal apart from the valid text "null", which gives a null value.
  if (!Parse(text, out, error)) return nlohmann::json(nlohmann::json::value_t::discarded);
  return out;
}

}  // namespace engine
