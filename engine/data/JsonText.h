#pragma once
// Reading JSON text that comes from outside (files, stores, replies) without letting it throw,
// overflow the stack or smuggle in numbers no double holds. Every refusal is one line:
//
//   invalid JSON at line L, column C: <reason>
//
// where the reason is engine::Json's own wording ("syntax error while parsing value - ...",
// "number overflow parsing '1e400'") or "lists and objects nested deeper than 256".
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

class JsonText {
 public:
  // Far deeper than any document the game writes, far shallower than what exhausts a stack in
  // the recursive walks (copy, dump, compare) engine::Json does.
  static constexpr int kMaxDepth = 256;

  // False, with `error` set and `out` left null, when the text is refused. Never throws.
  static bool Parse(std::string_view text, nlohmann::ordered_json& out, std::string& error);
  static bool Parse(std::string_view text, nlohmann::json& out, std::string& error);
  // For readers that only say "not valid JSON": the value, or a discarded one when refused.
  static nlohmann::json ParseOrDiscarded(std::string_view text);

  // "invalid JSON at line L, column C: reason" for the character at `offset` (0-based) of `text`.
  static std::string ErrorAt(std::string_view text, size_t offset, std::string_view reason);
  // engine::Json's exception text without its "[json.exception...] parse error at ...: " head.
  static std::string Reason(const std::exception& e);
  // Offset of the first bracket past kMaxDepth, or npos when the text nests no deeper.
  static size_t TooDeepAt(std::string_view text, int maxDepth = kMaxDepth);
};

}  // namespace engine
