#pragma once
// A parsed JSON text held as one compact array of values, read through JsonValue. Reading a
// document this way is several times faster than building an engine::Json, and it frees in a
// few calls; engine::Json stays the type documents are written with.
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/JsonValue.h"

namespace engine {

class JsonDocument {
 public:
  JsonDocument();  // null

  // Reads the text as engine::Json would: the same values, the same member order (a repeated
  // key keeps its first place and its last value). Bad text, numbers beyond a double and nesting
  // past JsonText::kMaxDepth are refused: false, with `error` worded as JsonText words it
  // ("invalid JSON at line L, column C: ..."). Never throws.
  static bool TryParse(std::string_view text, JsonDocument& out, std::string& error);
  // The same for text known to be good (tests, tools): std::invalid_argument with that wording.
  static JsonDocument Parse(std::string_view text);
  static JsonDocument FromJson(const Json& json);

  // Views stay valid when the document is moved.
  JsonValue Root() const { return JsonValue(nodes_.data(), texts_.data()); }

 private:
  friend struct JsonDocumentBuilder;
  std::vector<detail::JsonNode> nodes_;
  std::vector<std::string> texts_;
};

}  // namespace engine
