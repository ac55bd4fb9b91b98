#pragma once
// How one field type is read from and written to a document. A codec is a specialisation
//
//   template <> struct engine::FieldCodec<MyType> {
//     // False after ctx.Fail("...") when the value is unusable. Runs in both passes: keep it free
//     // of side effects and let references and assets go through ctx.
//     static bool Read(const engine::JsonValue& in, MyType& out, engine::ReadContext& ctx);
//     static engine::Json Write(const MyType& value, engine::WriteContext& ctx);
//   };
//
// visible wherever a Reflect function lists a field of that type. JsonValue reads like
// engine::Json (is_string(), size(), find(), get<T>(), ...). A Read taking `const engine::Json&`
// still works, at the price of a copy of the value for every read. Read nested values with
// engine::ReadValue(in[i], item, ctx). Built in: bool, integers, float, double, std::string,
// enums, Vector2/3/4, Quaternion, Color, Color32, Rect, LayerMask, Ref<GameObject>,
// Ref<component>, std::shared_ptr<asset>, std::vector, std::array, std::optional (null: none),
// std::map<std::string, T>, SceneEvent, and
// structs with their own Reflect (TypeBuilder.h).
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/core/TagsAndLayers.h"
#include "engine/data/EnumNames.h"
#include "engine/data/JsonDocument.h"
#include "engine/data/ReadContext.h"
#include "engine/data/WriteContext.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

template <class T>
struct FieldCodec;  // no codec for this field type: specialise engine::FieldCodec<T> (see above)

// Reads one value with its type's codec.
template <class T>
bool ReadValue(const JsonValue& in, T& out, ReadContext& ctx) {
  if constexpr (requires { FieldCodec<T>::Read(in, out, ctx); })
    return FieldCodec<T>::Read(in, out, ctx);
  else  // a codec written against engine::Json
    return FieldCodec<T>::Read(in.ToJson(), out, ctx);
}
// For codecs written against engine::Json that read nested values.
template <class T>
bool ReadValue(const Json& in, T& out, ReadContext& ctx) {
  if constexpr (requires { FieldCodec<T>::Read(in, out, ctx); }) {
    return FieldCodec<T>::Read(in, out, ctx);
  } else {
    JsonDocument doc = JsonDocument::FromJson(in);
    return FieldCodec<T>::Read(doc.Root(), out, ctx);
  }
}

namespace codec {

bool ReadDouble(const JsonValue& in, double& out, ReadContext& ctx);
// A number within a float's range, or "Infinity", "-Infinity", "NaN".
bool ReadFloat(const JsonValue& in, float& out, ReadContext& ctx);
// A list of exactly n numbers (or, with minCount < n, at least minCount of them).
bool ReadFloats(const JsonValue& in, float* out, int n, ReadContext& ctx, int minCount = -1);
Json WriteFloats(const float* values, int n);
bool ReadInteger(const JsonValue& in, int64_t& out, int64_t min, int64_t max, ReadContext& ctx);
bool ReadUnsigned(const JsonValue& in, uint64_t& out, uint64_t max, ReadContext& ctx);
bool ReadEnum(const JsonValue& in, std::type_index type, int64_t& out, ReadContext& ctx);
Json WriteEnum(std::type_index type, int64_t value);

}  // namespace codec

template <>
struct FieldCodec<bool> {
  static bool Read(const JsonValue& in, bool& out, ReadContext& ctx) {
    if (!in.is_boolean()) return ctx.Fail(ReadContext::Expected("a boolean", in));
    out = in.get<bool>();
    return true;
  }
  static Json Write(bool v, WriteContext&) { return v; }
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct FieldCodec<T> {
  static bool Read(const JsonValue& in, T& out, ReadContext& ctx) {
    if constexpr (std::is_signed_v<T>) {
      int64_t v = 0;
      if (!codec::ReadInteger(in, v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), ctx)) return false;
      out = static_cast<T>(v);
    } else {
      uint64_t v = 0;
      if (!codec::ReadUnsigned(in, v, std::numeric_limits<T>::max(), ctx)) return false;
      out = static_cast<T>(v);
    }
    return true;
  }
  static Json Write(T v, WriteContext&) { return v; }
};

template <>
struct FieldCodec<float> {
  static bool Read(const JsonValue& in, float& out, ReadContext& ctx) { return codec::ReadFloat(in, out, ctx); }
  static Json Write(float v, WriteContext&) { return WriteContext::Float(v); }
};

template <>
struct FieldCodec<double> {
  static bool Read(const JsonValue& in, double& out, ReadContext& ctx) { return codec::ReadDouble(in, out, ctx); }
  static Json Write(double v, WriteContext&) { return WriteContext::Double(v); }
};

template <>
struct FieldCodec<std::string> {
  static bool Read(const JsonValue& in, std::string& out, ReadContext& ctx) {
    if (!in.is_string()) return ctx.Fail(ReadContext::Expected("a string", in));
    out = in.get_ref<const std::string&>();
    return true;
  }
  static Json Write(const std::string& v, WriteContext&) { return v; }
};

template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> {
  static bool Read(const JsonValue& in, E& out, ReadContext& ctx) {
    int64_t v = 0;
    if (!codec::ReadEnum(in, typeid(E), v, ctx)) return false;
    using U = std::underlying_type_t<E>;
    if (v < static_cast<int64_t>(std::numeric_limits<U>::min()) ||
        (v > 0 && static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<U>::max())))
      return ctx.Fail("value " + std::to_string(v) + " is out of range for this enum");
    out = static_cast<E>(static_cast<U>(v));
    return true;
  }
  static Json Write(E v, WriteContext&) { return codec::WriteEnum(typeid(E), static_cast<int64_t>(v)); }
};

template <>
struct FieldCodec<Vector2> {
  static bool Read(const JsonValue& in, Vector2& out, ReadContext& ctx) {
    return codec::ReadFloats(in, &out.x, 2, ctx);
  }
  static Json Write(const Vector2& v, WriteContext&) { return codec::WriteFloats(&v.x, 2); }
};
template <>
struct FieldCodec<Vector3> {
  static bool Read(const JsonValue& in, Vector3& out, ReadContext& ctx) {
    return codec::ReadFloats(in, &out.x, 3, ctx);
  }
  static Json Write(const Vector3& v, WriteContext&) { return codec::WriteFloats(&v.x, 3); }
};
template <>
struct FieldCodec<Vector4> {
  static bool Read(const JsonValue& in, Vector4& out, ReadContext& ctx) {
    return codec::ReadFloats(in, &out.x, 4, ctx);
  }
  static Json Write(const Vector4& v, WriteContext&) { return codec::WriteFloats(&v.x, 4); }
};
// Euler degrees [x, y, z]; {"x", "y", "z", "w"} is read too.
template <>
struct FieldCodec<Quaternion> {
  static bool Read(const JsonValue& in, Quaternion& out, ReadContext& ctx);
  static Json Write(const Quaternion& q, WriteContext&);
};
// [r, g, b, a] in 0..1 (a defaults to 1 when left out).
template <>
struct FieldCodec<Color> {
  static bool Read(const JsonValue& in, Color& out, ReadContext& ctx) {
    float c[4] = {0, 0, 0, 1};
    if (!codec::ReadFloats(in, c, 4, ctx, 3)) return false;
    out = Color(c[0], c[1], c[2], c[3]);
    return true;
  }
  static Json Write(const Color& v, WriteContext&) { return codec::WriteFloats(&v.r, 4); }
};
// [r, g, b, a] in 0..255.
template <>
struct FieldCodec<Color32> {
  static bool Read(const JsonValue& in, Color32& out, ReadContext& ctx);
  static Json Write(const Color32& v, WriteContext&) { return Json::array({v.r, v.g, v.b, v.a}); }
};
// [x, y, width, height].
template <>
struct FieldCodec<Rect> {
  static bool Read(const JsonValue& in, Rect& out, ReadContext& ctx) { return codec::ReadFloats(in, &out.x, 4, ctx); }
  static Json Write(const Rect& v, WriteContext&) { return codec::WriteFloats(&v.x, 4); }
};
// The mask bits as an integer, or a list of layer names.
template <>
struct FieldCodec<LayerMask> {
  static bool Read(const JsonValue& in, LayerMask& out, ReadContext& ctx);
  static Json Write(const LayerMask& v, WriteContext&) { return v.value; }
};

template <class U>
requires std::is_base_of_v<Object, U>
struct FieldCodec<Ref<U>> {
  static bool Read(const JsonValue& in, Ref<U>& out, ReadContext& ctx) {
    Object* o = nullptr;
    if (!ctx.ReadReference(in, RefKind::Of<U>(), o)) return false;
    out = Ref<U>(dynamic_cast<U*>(o));
    return true;
  }
  static Json Write(const Ref<U>& v, WriteContext& ctx) { return ctx.WriteReference(v.Get()); }
};

template <class A>
requires std::is_base_of_v<Asset, A>
struct FieldCodec<std::shared_ptr<A>> {
  static bool Read(const JsonValue& in, std::shared_ptr<A>& out, ReadContext& ctx) {
    std::shared_ptr<Asset> a;
    if (!ctx.ReadAsset(in, typeid(A), a)) return false;
    out = std::dynamic_pointer_cast<A>(a);
    return true;
  }
  static Json Write(const std::shared_ptr<A>& v, WriteContext& ctx) { return ctx.WriteAsset(v); }
};

template <>
struct FieldCodec<SceneEvent> {
  static bool Read(const JsonValue& in, SceneEvent& out, ReadContext& ctx) { return ctx.ReadEvent(in, out); }
  static Json Write(const SceneEvent& v, WriteContext& ctx) { return ctx.WriteEvent(v); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static bool Read(const JsonValue& in, std::vector<T>& out, ReadContext& ctx) {
    if (!in.is_array()) return ctx.Fail(ReadContext::Expected("a list", in));
    out.clear();
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
      auto scope = ctx.Index(i);
      T value{};
      if (!ReadValue(in[i], value, ctx)) return false;
      out.push_back(std::move(value));
    }
    return true;
  }
  static Json Write(const std::vector<T>& v, WriteContext& ctx) {
    Json out = Json::array();
    for (const auto& e : v) out.push_back(FieldCodec<T>::Write(e, ctx));
    return out;
  }
};

// A list of exactly N.
template <class T, size_t N>
struct FieldCodec<std::array<T, N>> {
  static bool Read(const JsonValue& in, std::array<T, N>& out, ReadContext& ctx) {
    if (!in.is_array() || in.size() != N) {
      std::string what = "a list of " + std::to_string(N) + (std::is_arithmetic_v<T> ? " numbers" : " items");
      if (!in.is_array()) return ctx.Fail(ReadContext::Expected(what, in));
      return ctx.Fail("expected " + what + ", got a list of " + std::to_string(in.size()));
    }
    for (size_t i = 0; i < N; ++i) {
      auto scope = ctx.Index(i);
      if (!ReadValue(in[i], out[i], ctx)) return false;
    }
    return true;
  }
  static Json Write(const std::array<T, N>& v, WriteContext& ctx) {
    Json out = Json::array();
    for (const auto& e : v) out.push_back(FieldCodec<T>::Write(e, ctx));
    return out;
  }
};

// A value that may be absent: null (or a document that leaves the field out) is none.
template <class T>
struct FieldCodec<std::optional<T>> {
  static bool Read(const JsonValue& in, std::optional<T>& out, ReadContext& ctx) {
    if (in.is_null()) {
      out.reset();
      return true;
    }
    T value{};
    if (!ReadValue(in, value, ctx)) return false;
    out = std::move(value);
    return true;
  }
  static Json Write(const std::optional<T>& v, WriteContext& ctx) {
    return v ? FieldCodec<T>::Write(*v, ctx) : Json(nullptr);
  }
};

template <class T>
struct FieldCodec<std::map<std::string, T>> {
  static bool Read(const JsonValue& in, std::map<std::string, T>& out, ReadContext& ctx) {
    if (!in.is_object()) return ctx.Fail(ReadContext::Expected("an object", in));
    out.clear();
    for (auto it = in.begin(); it != in.end(); ++it) {
      auto scope = ctx.Key(it.key());
      T value{};
      if (!ReadValue(it.value(), value, ctx)) return false;
      out.emplace(it.key(), std::move(value));
    }
    return true;
  }
  static Json Write(const std::map<std::string, T>& v, WriteContext& ctx) {
    Json out = Json::object();
    for (const auto& [k, e] : v) out[k] = FieldCodec<T>::Write(e, ctx);
    return out;
  }
};

}  // namespace engine
