/*
 * Converts between a preference store, a list of entries and the JSON text of a backup. On the way
 * out, FromStore copies the store's entries and ToJson writes them through EntryToJson. On the way
 * in, Parse reads a BackupDocument, whose entries pass through the StoreEntry codec: it reads the
 * loose EntryDocument first, then settles which members the kind allows. ReplaceContentsOf puts
 * the result into a store, which the caller must save. EntryToJson and the codec describe the same
 * format and have to change together, as do FloatToJson and NonFiniteFloat.
 */
#include "app/tools/linegame-save/StoreDocument.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <optional>
#include <set>

#include "engine/crypto/Utf.h"
#include "engine/data/DataDocument.h"

namespace linegame::save {
namespace {

using engine::Json;

constexpr std::string_view kFormat = "linegame-prefs";
constexpr int kVersion = 1;

// JSON numbers cannot express NaN or the infinities, so these become names. Other floats widen to
// double without loss: 0.1f becomes 0.10000000149011612, which narrows back to the same float.
Json FloatToJson(float f) {
  if (std::isnan(f)) return "NaN";
  if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
  return static_cast<double>(f);
}

// The names FloatToJson writes.
bool NonFiniteFloat(const std::string& name, float& out) {
  if (name == "NaN")
    out = std::numeric_limits<float>::quiet_NaN();
  else if (name == "Infinity")
    out = std::numeric_limits<float>::infinity();
  else if (name == "-Infinity")
    out = -std::numeric_limits<float>::infinity();
  else
    return false;
  return true;
}

Json EntryToJson(const StoreEntry& e) {
  Json j;
  if (engine::IsValidUtf8(e.key)) {
    j["key"] = e.key;
  } else {
    // A JSON string holds only valid Unicode, so any other key is written as its bytes: 0x61 0xFF
    // becomes [97, 255]. Without the cast to unsigned char, 0xFF would come out as -1 where char
    // is signed.
    Json bytes = Json::array();
    for (char c : e.key) bytes.push_back(static_cast<unsigned char>(c));
    j["keyBytes"] = bytes;
  }
  switch (e.kind) {
    case engine::PrefKind::Int:
      j["kind"] = "int";
      j["value"] = e.intValue;
      break;
    case engine::PrefKind::Float:
      j["kind"] = "float";
      j["value"] = FloatToJson(e.floatValue);
      break;
    case engine::PrefKind::String: {
      j["kind"] = "text";
      // Numbers rather than a JSON string, so that an unpaired surrogate survives. "Aé" becomes
      // [65, 233].
      Json units = Json::array();
      for (char16_t c : e.text) units.push_back(static_cast<unsigned>(c));
      j["units"] = units;
      break;
    }
  }
  return j;
}

// A member read as it stands, its meaning settled by the entry's kind.
struct RawValue {
  engine::JsonValue value;
};

// An entry as the file writes it; StoreEntry's codec turns it into the entry.
struct EntryDocument {
  // Optional members let the codec tell a missing member from an empty one, such as the `units` of
  // an empty text.
  std::optional<std::string> key;
  std::optional<std::vector<std::uint8_t>> keyBytes;
  std::string kind;
  std::optional<RawValue> value;
  std::optional<std::vector<std::uint16_t>> units;
  static void Reflect(engine::TypeBuilder<EntryDocument>& t) {
    t.Field("key", &EntryDocument::key)
        .Field("keyBytes", &EntryDocument::keyBytes)
        .Field("kind", &EntryDocument::kind, engine::OneOf({"int", "float", "text"}).Required())
        .Field("value", &EntryDocument::value)
        .Field("units", &EntryDocument::units);
  }
};

}  // namespace
}  // namespace linegame::save

// Keeps the JSON value undecoded, because "value" may turn out to be an int, a float or the name
// of a float, and "kind" decides which. The specialization stands outside linegame::save because
// C++ wants it in a namespace that encloses engine.
template <>
struct engine::FieldCodec<linegame::save::RawValue> {
  static bool Read(const engine::JsonValue& in, linegame::save::RawValue& out, engine::ReadContext&) {
    out.value = in;
    return true;
  }
  static engine::Json Write(const linegame::save::RawValue& v, engine::WriteContext&) { return v.value.ToJson(); }
};

// Has to be declared before BackupDocument, whose list of StoreEntry uses it.
template <>
struct engine::FieldCodec<linegame::save::StoreEntry> {
  static bool Read(const engine::JsonValue& in, linegame::save::StoreEntry& out, engine::ReadContext& ctx) {
    linegame::save::EntryDocument d;
    if (!engine::ReadValue(in, d, ctx)) return false;
    // Equal answers mean that both are given or neither is.
    if (d.key.has_value() == d.keyBytes.has_value()) return ctx.Fail(R"(needs exactly one of "key" and "keyBytes")");
    out.key = d.key ? *d.key : std::string(d.keyBytes->begin(), d.keyBytes->end());
    if (d.kind == "text") {
      out.kind = engine::PrefKind::String;
      // A member that does not belong to the kind is refused rather than ignored, so a muddled
      // entry does not import as something else.
      if (d.value) return Refuse(ctx, "value", R"(texts are given as "units")");
      if (!d.units) return ctx.Fail(R"(missing field "units")");
      out.text.assign(d.units->begin(), d.units->end());
      return true;
    }
    if (d.units) return Refuse(ctx, "units", "only texts have units");
    if (!d.value) return ctx.Fail(R"(missing field "value")");
    // Stays in force to the end of the function, so problems with the number are reported at
    // "value" and not at the whole entry.
    auto scope = ctx.Field("value");
    if (d.kind == "int") {
      out.kind = engine::PrefKind::Int;
      return engine::ReadValue(d.value->value, out.intValue, ctx);
    }
    // OneOf has already limited `kind` to three names, so only "float" is left.
    out.kind = engine::PrefKind::Float;
    // A stored float may be any float, so the backup names the non-finite ones (FloatToJson).
    const engine::JsonValue& v = d.value->value;
    if (v.is_string() && linegame::save::NonFiniteFloat(v.get_ref<const std::string&>(), out.floatValue)) return true;
    return engine::ReadValue(v, out.floatValue, ctx);
  }
  static engine::Json Write(const linegame::save::StoreEntry& e, engine::WriteContext&) {
    return linegame::save::EntryToJson(e);
  }

 private:
  static bool Refuse(engine::ReadContext& ctx, std::string_view field, std::string_view problem) {
    // `scope` must live until Fail returns, since it names the field the problem is reported at.
    auto scope = ctx.Field(field);
    return ctx.Fail(problem);
  }
};

namespace linegame::save {
namespace {

// The whole file.
struct BackupDocument {
  std::string format;
  int version = 0;
  std::vector<StoreEntry> entries;
  static void Reflect(engine::TypeBuilder<BackupDocument>& t) {
    t.Field("format", &BackupDocument::format, engine::OneOf({std::string(kFormat)}).Required())
        .Field("version", &BackupDocument::version, engine::Required())
        .Field("entries", &BackupDocument::entries, engine::Required())
        .Check([](const BackupDocument& d, engine::ReadContext& ctx) {
          if (d.version != kVersion) {
            auto scope = ctx.Field("version");
            return ctx.Fail(fmt::format("unsupported version {0} (expected {1})", d.version, kVersion));
          }
          // Without this check the later of two equal keys would silently win on import. Keys are
          // compared after decoding, so "key": "a" and "keyBytes": [97] count as the same key.
          std::set<std::string> seen;
          auto scope = ctx.Field("entries");
          for (std::size_t i = 0; i < d.entries.size(); ++i)
            if (!seen.insert(d.entries[i].key).second) {
              auto at = ctx.Index(i);
              auto key = ctx.Field("key");
              return ctx.Fail("this key appears twice");
            }
          return true;
        });
  }
};

}  // namespace

// Takes only what Keys lists, in that order. Unreadable keys are not reported here, so the caller
// has to check for them first, as Export does.
StoreDocument StoreDocument::FromStore(const engine::PrefStore& store) {
  StoreDocument doc;
  for (const engine::PrefEntry& k : store.Keys()) {
    StoreEntry e;
    e.key = k.key;
    e.kind = k.kind;
    if (k.kind == engine::PrefKind::Int) e.intValue = store.GetInt(k.key);
    if (k.kind == engine::PrefKind::Float) e.floatValue = store.GetFloat(k.key);
    if (k.kind == engine::PrefKind::String) e.text = store.GetString(k.key);
    doc.entries.push_back(std::move(e));
  }
  return doc;
}

// The string alternative of the result means refusal, and callers must test for it before they
// take the document.
std::variant<StoreDocument, std::string> StoreDocument::Parse(std::string_view json, std::string_view label) {
  BackupDocument d;
  std::string error;
  if (!engine::DataDocument::Read(json, label, d, error)) return error;
  StoreDocument doc;
  doc.entries = std::move(d.entries);
  return doc;
}

std::string StoreDocument::ToJson() const {
  // The frame is laid out by hand to give each entry a line of its own; doubled braces are fmt's
  // way to write a single one.
  std::string out = fmt::format("{{\n  \"format\": \"{0}\",\n  \"version\": {1},\n  \"entries\": [", kFormat, kVersion);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    out += i == 0 ? "\n    " : ",\n    ";
    out += EntryToJson(entries[i]).dump();
  }
  // With no entries the bracket closes on the same line, giving "entries": [].
  out += entries.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return out;
}

void StoreDocument::ReplaceContentsOf(engine::PrefStore& store) const {
  // Clearing first removes the keys that the document does not have; setting alone would leave
  // them in place.
  store.DeleteAll();
  for (const StoreEntry& e : entries) {
    switch (e.kind) {
      case engine::PrefKind::Int:
        store.SetInt(e.key, e.intValue);
        break;
      case engine::PrefKind::Float:
        store.SetFloat(e.key, e.floatValue);
        break;
      case engine::PrefKind::String:
        store.SetString(e.key, e.text);
        break;
    }
  }
}

}  // namespace linegame::save
