/*
 * Reads and writes the field types whose codecs are not templates, and whole structs through their
 * TypeInfo. The codec functions check a JSON value's kind and range before converting it, and
 * report a refusal through ctx.Fail, whose result they return. The FieldCodec members build on
 * them, and ReadStruct calls the read function of each field present, then the type's own checks.
 * A refused struct or list may already be partly filled in.
 */
#include "engine/data/FieldCodec.h"

#include <cmath>
#include <string>

#include "engine/data/TypeBuilder.h"

namespace engine {

using namespace std::literals;
namespace codec {

namespace {
// A number beyond a float's range would read as an infinity nobody wrote, and infinities that
// reach the physics engine corrupt its memory. "Infinity" written out stays what it says.
bool FitsFloat(const JsonValue& in) {
  // Compared as a double, because the cast to float would already have lost the value: 1e39 is
  // finite here but lies above the float maximum of about 3.4e38.
  const double d = in.get<double>();
  return std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max());
}
// `at` names the item: " at [1]", " at \"x\"".
std::string OutsideFloat(const JsonValue& in, const std::string& at = "") {
  return "value " + in.dump() + at + " is outside the range of a float";
}
}  // namespace

bool ReadFloat(const JsonValue& in, float& out, ReadContext& ctx) {
  // Just numbers are range-checked here. The named infinities and NaN arrive as strings, go
  // through ReadDouble and survive the cast to float.
  if (in.is_number() && !FitsFloat(in)) return ctx.Fail(OutsideFloat(in));
  double d = 0;
  if (!ReadDouble(in, d, ctx)) return false;
  out = static_cast<float>(d);
  return true;
}

bool ReadDouble(const JsonValue& in, double& out, ReadContext& ctx) {
  if (in.is_number()) {
    out = in.get<double>();
    return true;
  }
  // Scenes write infinities out by name; a hand-written data document means a number, and a NaN
  // speed or time read from one would pass every range check.
  if (in.is_string() && !ctx.ReadingDataDocument()) {
    const std::string& s = in.get_ref<const std::string&>();
    if (s == "Infinity"sv)
      out = std::numeric_limits<double>::infinity();
    else if (s == "-Infinity"sv)
      out = -std::numeric_limits<double>::infinity();
    else if (s == "NaN"sv)
      out = std::numeric_limits<double>::quiet_NaN();
    else
      return ctx.Fail(ReadContext::Expected("a number", in));
    return true;
  }
  return ctx.Fail(ReadContext::Expected("a number", in));
}

// A negative minCount asks for exactly n numbers. With fewer than n given, the rest of `out` keeps
// what the caller put there: Color passes {0, 0, 0, 1} and a minCount of 3, so [1, 0, 0] keeps
// alpha 1. Callers pass the address of a first component such as &out.x, so the components must
// lie side by side in list order. Named infinities are refused inside a list.
bool ReadFloats(const JsonValue& in, float* out, int n, ReadContext& ctx, int minCount) {
  if (minCount < 0) minCount = n;
  // Worded only for a refusal: this runs for every vector of a document.
  auto what = [&] {
    return minCount == n ? "a list of " + std::to_string(n) + " numbers"
                         : "a list of " + std::to_string(minCount) + " to " + std::to_string(n) + " numbers";
  };
  if (!in.is_array()) return ctx.Fail(ReadContext::Expected(what(), in));
  const size_t size = in.size();
  if (static_cast<int>(size) < minCount || static_cast<int>(size) > n)
    return ctx.Fail("expected " + what() + ", got a list of " + std::to_string(size));
  size_t i = 0;
  for (auto it = in.begin(); it != in.end(); ++it, ++i) {
    if (!it->is_number())
      return ctx.Fail("expected " + what() + ", got " + std::string(ReadContext::KindName(*it)) + " at [" +
                      std::to_string(i) + "]");
    if (!FitsFloat(*it)) return ctx.Fail(OutsideFloat(*it, " at [" + std::to_string(i) + "]"));
    out[i] = it->get<float>();
  }
  return true;
}

Json WriteFloats(const float* values, int n) {
  Json out = Json::array();
  for (int i = 0; i < n; ++i) out.push_back(WriteContext::Float(values[i]));
  return out;
}

namespace {
// Whole numbers written with a fraction (3.0) are accepted as integers.
bool WholeNumber(const JsonValue& in, double& d) {
  if (!in.is_number_float()) return false;
  d = in.get<double>();
  return std::isfinite(d) && std::floor(d) == d;
}
}  // namespace

// Tries the unsigned, signed and fractional forms of a number in turn. The unsigned branch
// compares with max alone, so callers must pass a min of at most 0 and a max of at least 0.
bool ReadInteger(const JsonValue& in, int64_t& out, int64_t min, int64_t max, ReadContext& ctx) {
  auto range = [&](const std::string& v) {
    return ctx.Fail("value " + v + " is outside " + std::to_string(min) + ".." + std::to_string(max));
  };
  // Has to come before the signed test: engine::Json counts unsigned numbers as integers too, and
  // one above the int64 maximum would not fit the signed read.
  if (in.is_number_unsigned()) {
    uint64_t u = in.get<uint64_t>();
    if (u > static_cast<uint64_t>(max)) return range(std::to_string(u));
    out = static_cast<int64_t>(u);
    return true;
  }
  if (in.is_number_integer()) {
    int64_t v = in.get<int64_t>();
    if (v < min || v > max) return range(std::to_string(v));
    out = v;
    return true;
  }
  double d = 0;
  if (WholeNumber(in, d)) {
    if (d < static_cast<double>(min) || d > static_cast<double>(max)) return range(in.dump());
    out = static_cast<int64_t>(d);
    return true;
  }
  return ctx.Fail(ReadContext::Expected("an integer", in));
}

bool ReadUnsigned(const JsonValue& in, uint64_t& out, uint64_t max, ReadContext& ctx) {
  auto range = [&]() { return ctx.Fail("value " + in.dump() + " is outside 0.." + std::to_string(max)); };
  if (in.is_number_unsigned()) {
    uint64_t u = in.get<uint64_t>();
    if (u > max) return range();
    out = u;
    return true;
  }
  if (in.is_number_integer()) return range();  // negative
  double d = 0;
  if (WholeNumber(in, d)) {
    if (d < 0 || d > static_cast<double>(max)) return range();
    out = static_cast<uint64_t>(d);
    return true;
  }
  return ctx.Fail(ReadContext::Expected("an integer", in));
}

// Names are matched first, and a failed match lists the accepted ones. An integer is taken even
// when no name stands for it; whether it fits the enum's underlying type is checked by the enum
// codec that calls this. A string for an enum without names falls through to the last refusal.
bool ReadEnum(const JsonValue& in, std::type_index type, int64_t& out, ReadContext& ctx) {
  const EnumNames::Table* names = EnumNames::Find(type);
  if (in.is_string() && names) {
    const std::string& s = in.get_ref<const std::string&>();
    if (auto v = EnumNames::ValueOf(*names, s)) {
      out = *v;
      return true;
    }
    std::string list;
    for (auto& [n, v] : *names) list += (list.empty() ? "" : ", ") + n;
    return ctx.Fail("expected one of " + list + ", got \"" + s + "\"");
  }
  if (in.is_number())
    return ReadInteger(in, out, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), ctx);
  return ctx.Fail(ReadContext::Expected(names ? "an enum name or integer" : "an integer", in));
}

Json WriteEnum(std::type_index type, int64_t value) {
  if (const EnumNames::Table* names = EnumNames::Find(type))
    if (const std::string* n = EnumNames::NameOf(*names, value)) return *n;
  // A value without a name is written as its integer, which ReadEnum accepts back.
  return value;
}

}  // namespace codec

bool FieldCodec<Quaternion>::Read(const JsonValue& in, Quaternion& out, ReadContext& ctx) {
  if (in.is_object()) {
    float v[4];
    const char* keys[4] = {"x", "y", "z", "w"};
    // Exactly four members, with each of the four keys found below, leaves no room for an unknown
    // key.
    if (in.size() != 4) return ctx.Fail(R"(expected Euler degrees [x, y, z] or {"x", "y", "z", "w"})");
    for (int i = 0; i < 4; ++i) {
      auto it = in.find(keys[i]);
      if (it == in.end() || !it->is_number())
        return ctx.Fail(R"(expected Euler degrees [x, y, z] or {"x", "y", "z", "w"})");
      if (!codec::FitsFloat(*it)) return ctx.Fail(codec::OutsideFloat(*it, " at \"" + std::string(keys[i]) + "\""));
      v[i] = it->get<float>();
    }
    out = Quaternion(v[0], v[1], v[2], v[3]);
    return true;
  }
  // Checked here, although ReadFloats would refuse it too, so that the error mentions Euler
  // degrees.
  if (!in.is_array()) return ctx.Fail(ReadContext::Expected("Euler degrees [x, y, z]", in));
  Vector3 e;
  if (!codec::ReadFloats(in, &e.x, 3, ctx)) return false;
  out = Quaternion::Euler(e);
  return true;
}

// Writes Euler degrees whichever form was read, so a document that gave x, y, z and w comes back
// with a list of three angles.
Json FieldCodec<Quaternion>::Write(const Quaternion& q, WriteContext&) {
  Vector3 e = q.EulerAngles();
  return codec::WriteFloats(&e.x, 3);
}

bool FieldCodec<Color32>::Read(const JsonValue& in, Color32& out, ReadContext& ctx) {
  if (!in.is_array() || in.size() < 3 || in.size() > 4)
    return ctx.Fail(ReadContext::Expected("a list of 3 to 4 integers 0..255", in));
  // A list of three leaves alpha at 255, so [255, 0, 0] is opaque red.
  uint8_t c[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < in.size(); ++i) {
    // Held while the item is read, so that a refusal can name its index.
    auto scope = ctx.Index(i);
    uint64_t v = 0;
    if (!codec::ReadUnsigned(in[i], v, 255, ctx)) return false;
    c[i] = static_cast<uint8_t>(v);
  }
  out = Color32(c[0], c[1], c[2], c[3]);
  return true;
}

// Names are combined bit by bit: layers 0 and 3 give 1 | 8 = 9, and an empty list gives an empty
// mask. `out` is set after the whole list has been accepted.
bool FieldCodec<LayerMask>::Read(const JsonValue& in, LayerMask& out, ReadContext& ctx) {
  if (in.is_array()) {
    uint32_t bits = 0;
    for (size_t i = 0; i < in.size(); ++i) {
      if (!in[i].is_string()) return ctx.Fail(ReadContext::Expected("a list of layer names", in[i]));
      int layer = LayerMask::NameToLayer(in[i].get_ref<const std::string&>());
      // A negative layer must be turned away before it is used as a shift count below.
      if (layer < 0) return ctx.Fail("unknown layer \"" + in[i].get<std::string>() + "\"");
      bits |= 1u << layer;
    }
    out = LayerMask(bits);
    return true;
  }
  uint64_t v = 0;
  if (!in.is_number()) return ctx.Fail(ReadContext::Expected("a layer mask (integer or list of layer names)", in));
  if (!codec::ReadUnsigned(in, v, 0xFFFFFFFFu, ctx)) return false;
  out = LayerMask(static_cast<uint32_t>(v));
  return true;
}

namespace detail {

// Ordinary fields are read in the document's order, then the readLast ones, then presence and the
// type's checks are tested. Fields left out keep what `out` held.
bool ReadStruct(const JsonValue& in, void* out, const TypeInfo& info, ReadContext& ctx) {
  if (!in.is_object()) return ctx.Fail(ReadContext::Expected("an object", in));
  bool anyLast = false;
  for (auto it = in.begin(); it != in.end(); ++it) {
    const FieldInfo* f = info.FindField(it.key());
    if (!f) return ctx.Fail("unknown field \"" + it.key() + "\"");
    // Held back for the second loop, so that its read function gets a struct whose ordinary fields
    // are already filled in.
    if (f->readLast) {
      anyLast = true;
      continue;
    }
    auto scope = ctx.Field(it.key());
    if (!f->read(it.value(), out, ctx)) return false;
  }
  if (anyLast)
    for (const FieldInfo& f : info.fields) {
      if (!f.readLast) continue;
      const JsonValue value = in[f.name];
      if (value.is_discarded()) continue;
      auto scope = ctx.Field(f.name);
      if (!f.read(value, out, ctx)) return false;
    }
  // Tests for the key, not the value. Running after the reads, it lets a bad value be reported
  // before a missing field.
  for (const FieldInfo& f : info.fields)
    if (f.required && !in.contains(f.name)) return ctx.Fail("missing field \"" + f.name + "\"");
  // The checks see the finished struct, including values kept from before the read, so they can
  // compare fields with each other. The first to fail ends the read.
  for (const auto& check : info.checks)
    if (!check(out, ctx)) return false;
  return true;
}

// Writes the full field list, including values that equal their defaults, so required fields are
// present when the result is read back.
Json WriteStruct(const void* value, const TypeInfo& info, WriteContext& ctx) {
  Json out = Json::object();
  for (const FieldInfo& f : info.fields) out[f.name] = f.write(value, ctx);
  return out;
}

}  // namespace detail
}  // namespace engine
