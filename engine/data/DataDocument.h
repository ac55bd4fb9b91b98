#pragma once
// A tool's or a setting's own document, read with the same reflection the scenes use: the format is
// the Reflect list of a plain struct (TypeBuilder.h), with ranges and required fields where the
// format has them. A document that breaks any rule is refused whole, with its file and place:
//
//   Scores/Level1.score.json: field "instruments.bass.cutoff": must lie between 40 and 18000
#include <string>
#include <string_view>

#include "engine/data/FieldCodec.h"
#include "engine/data/JsonDocument.h"
#include "engine/data/ReadContext.h"
#include "engine/data/TypeBuilder.h"

namespace engine {

class DataDocument {
 public:
  // Reads `text` into `out` (fields the text leaves out keep the values `out` holds). False, with
  // `error` set, when the text is refused; `out` may then hold part of it.
  template <class T>
  static bool Read(std::string_view text, std::string_view label, T& out, std::string& error) {
    JsonDocument doc;
    if (!Parse(text, label, doc, error)) return false;
    return Read(doc.Root(), label, out, error);
  }
  // The same for a value already parsed.
  template <class T>
  static bool Read(const JsonValue& value, std::string_view label, T& out, std::string& error) {
    ReadContext ctx{std::string(label)};
    if (ReadValue(value, out, ctx)) return true;
    error = ctx.Error();
    return false;
  }

 private:
  static bool Parse(std::string_view text, std::string_view label, JsonDocument& out, std::string& error);
};

}  // namespace engine
