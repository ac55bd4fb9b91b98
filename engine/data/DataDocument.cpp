/*
 * Turns the text of a data document into a JsonDocument, putting the caller's label in front of a
 * syntax error. The detail helpers word a refused range or choice, and read and write asset
 * references. An empty path and null stand for each other in both directions.
 */
#include "engine/data/DataDocument.h"

#include <sstream>

namespace engine {

bool DataDocument::Parse(std::string_view text, std::string_view label, JsonDocument& out, std::string& error) {
  if (JsonDocument::TryParse(text, out, error)) return true;
  error = std::string(label) + ": " + error;
  return false;
}

namespace detail {

std::string RangeText(double min, double max) {
  std::ostringstream text;
  text << "must lie between " << min << " and " << max;
  return text.str();
}

std::string OneOfText(const std::vector<std::string>& values, const std::string& got) {
  std::string text = "expected one of ";
  for (size_t i = 0; i < values.size(); ++i) text += (i ? ", " : "") + values[i];
  return text + ", got \"" + got + "\"";
}

bool ReadAssetPath(const JsonValue& in, std::string& out, ReadContext& ctx) {
  if (in.is_null()) {
    out.clear();
    return true;
  }
  if (!in.is_object()) return ctx.Fail(ReadContext::Expected(R"(an asset {"asset": "path"} or null)", in));
  // Keys are checked before the path is looked up, so a misspelt key is named in the error instead
  // of being reported as a missing path.
  for (auto it = in.begin(); it != in.end(); ++it)
    if (it.key() != "asset") return ctx.Fail("unknown key \"" + it.key() + "\" in an asset reference");
  const JsonValue path = in["asset"];
  if (path.is_discarded()) return ctx.Fail(R"(an asset reference needs an "asset" path)");
  if (!path.is_string()) return ctx.Fail("\"asset\": " + ReadContext::Expected("a string", path));
  out = path.get<std::string>();
  return true;
}

Json WriteAssetPath(const std::string& path) {
  if (path.empty()) return nullptr;
  return Json{{"asset", path}};
}

}  // namespace detail
}  // namespace engine
