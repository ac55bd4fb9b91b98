#pragma once
// The one list of a type's authored fields and scene-callable methods, written in a static
// Reflect function next to the class:
//
//   static void Reflect(engine::TypeBuilder<Spinner>& t) {
//     t.Base<SpinnerBase>()                      // the base's own Reflect list first
//      .Field("speed", &Spinner::speed)
//      .Method("Spin", &Spinner::Spin)           // void(), or one bool/int/float/string/reference
//      .Method("SetSpeed", &Spinner::SetSpeed);
//   }
//
// Components are registered with TypeRegistry::Register<T>("Name"); plain structs with a Reflect
// function are field types of their own (read and written as a JSON object).
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/data/FieldCodec.h"
#include "engine/data/TypeInfo.h"

namespace engine {

template <class T>
class TypeBuilder;

// What a data document's field must hold beyond its type: `Range(lo, hi)` for numbers (both ends
// included), `.Required()` when the document may not leave it out.
template <class N>
struct FieldRule {
  bool hasRange = false;
  N min{};
  N max{};
  bool required = false;
  FieldRule Required() const {
    FieldRule r = *this;
    r.required = true;
    return r;
  }
};
template <class N>
FieldRule<N> Range(N min, N max) {
  return FieldRule<N>{true, min, max, false};
}
inline FieldRule<int> Required() {
  return FieldRule<int>{false, 0, 0, true};
}
// A string field that must hold one of these texts.
struct OneOf {
  std::vector<std::string> values;
  bool required = false;
  OneOf(std::initializer_list<std::string> v) : values(v) {}
  OneOf Required() const {
    OneOf r = *this;
    r.required = true;
    return r;
  }
};
// A string field written as an asset reference {"asset": "path"} (or null: empty), kept as the path
// and not loaded.
struct AssetPath {};
// A map field whose entries start from another value of the owner (a member pointer, or a function
// of the owner) instead of a fresh one; the map is read after the rest of the object, so the start is
// complete whatever the document's key order.
template <class Start>
struct EntriesFrom {
  Start start;
};
template <class Start>
EntriesFrom(Start) -> EntriesFrom<Start>;
namespace detail {
// "must lie between 40 and 250", the numbers as a person writes them.
std::string RangeText(double min, double max);
// "expected one of water, void, got \"lava\"".
std::string OneOfText(const std::vector<std::string>& values, const std::string& got);
bool ReadAssetPath(const JsonValue& in, std::string& out, ReadContext& ctx);
Json WriteAssetPath(const std::string& path);
bool ReadStruct(const JsonValue& in, void* out, const TypeInfo& info, ReadContext& ctx);
Json WriteStruct(const void* value, const TypeInfo& info, WriteContext& ctx);
}  // namespace detail

template <class T>
concept Reflectable = requires(TypeBuilder<T>& b) {
  T::Reflect(b);
};

namespace detail {

template <class A>
struct ArgTraits;  // scene-callable methods take nothing, or one bool, int, float, string or reference
template <>
struct ArgTraits<bool> {
  static constexpr ArgKind kind = ArgKind::Bool;
  static bool From(const PersistentCall::Argument& a) { return std::get<bool>(a); }
};
template <>
struct ArgTraits<int> {
  static constexpr ArgKind kind = ArgKind::Int;
  static int From(const PersistentCall::Argument& a) { return std::get<int>(a); }
};
template <>
struct ArgTraits<float> {
  static constexpr ArgKind kind = ArgKind::Float;
  static float From(const PersistentCall::Argument& a) { return std::get<float>(a); }
};
template <>
struct ArgTraits<std::string> {
  static constexpr ArgKind kind = ArgKind::String;
  static const std::string& From(const PersistentCall::Argument& a) { return std::get<std::string>(a); }
};
template <class U>
struct ArgTraits<Ref<U>> {
  static constexpr ArgKind kind = ArgKind::Reference;
  static RefKind Kind() { return RefKind::Of<U>(); }
  static Ref<U> From(const PersistentCall::Argument& a) {
    return Ref<U>(dynamic_cast<U*>(std::get<Ref<Object>>(a).Get()));
  }
};
template <class U>
requires std::is_base_of_v<Object, U>
struct ArgTraits<U*> {
  static constexpr ArgKind kind = ArgKind::Reference;
  static RefKind Kind() { return RefKind::Of<U>(); }
  static U* From(const PersistentCall::Argument& a) { return dynamic_cast<U*>(std::get<Ref<Object>>(a).Get()); }
};

}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class F, class C>
  TypeBuilder& Field(std::string name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the field must belong to this type or a base");
    F T::*m = member;
    AddField(Plain<F>(
        std::move(name), [m](auto& owner) -> auto& { return owner.*m; }));
    return *this;
  }

  // A field with a rule (data documents): Range, Required, OneOf, AssetPath, EntriesFrom.
  template <class F, class C, class Rule>
  requires(!std::is_member_object_pointer_v<Rule>) TypeBuilder& Field(std::string name, F C::*member, Rule rule) {
    static_assert(std::is_base_of_v<C, T>, "the field must belong to this type or a base");
    F T::*m = member;
    AddField(Ruled<F>(
        std::move(name), [m](auto& owner) -> auto& { return owner.*m; }, rule));
    return *this;
  }

  // A field of a member struct listed as this type's own, for documents shaped unlike the code:
  // `Field("rotation", &Theme::base, &Mood::cameraRotation)`.
  template <class M, class C, class F, class D, class... Rule>
  TypeBuilder& Field(std::string name, M C::*outer, F D::*inner, Rule... rule) {
    static_assert(std::is_base_of_v<C, T> && std::is_base_of_v<D, M>, "the fields must belong to these types");
    static_assert(sizeof...(Rule) <= 1, "one rule at most");
    M T::*o = outer;
    F M::*i = inner;
    auto get = [ o, i ](auto& owner) -> auto& {
      return (owner.*o).*i;
    };
    if constexpr (sizeof...(Rule) == 0)
      AddField(Plain<F>(std::move(name), get));
    else
      AddField(Ruled<F>(std::move(name), get, rule...));
    return *this;
  }

  // A nested object of the document whose fields belong to this type itself:
  // `Group("track", [](auto& g) { g.Field("width", &Theme::trackWidth); })` reads {"track": {"width": 2}}.
  template <class Fill>
  TypeBuilder& Group(std::string name, Fill fill) {
    auto group = std::make_shared<TypeInfo>();
    TypeBuilder<T> g(*group);
    fill(g);
    FieldInfo f;
    f.name = std::move(name);
    f.read = [group](const JsonValue& in, void* owner, ReadContext& ctx) {
      return detail::ReadStruct(in, owner, *group, ctx);
    };
    f.check = [group](const JsonValue& in, ReadContext& ctx) {
      T scratch{};
      return detail::ReadStruct(in, &scratch, *group, ctx);
    };
    f.write = [group](const void* owner, WriteContext& ctx) { return detail::WriteStruct(owner, *group, ctx); };
    AddField(std::move(f));
    return *this;
  }

  // A rule over the whole value, run once its fields are read: `Check([](const T& v, ReadContext& ctx) {
  // return v.min <= v.max || ctx.Fail("..."); })`. Use ctx.Field("name") to point at a field.
  template <class Fn>
  TypeBuilder& Check(Fn fn) {
    info_.checks.push_back(
        [fn](const void* value, ReadContext& ctx) { return fn(*static_cast<const T*>(value), ctx); });
    return *this;
  }

  template <class R, class C>
  TypeBuilder& Method(std::string name, R (C::*method)()) {
    static_assert(std::is_base_of_v<C, T>, "the method must belong to this type or a base");
    MethodInfo m;
    m.name = std::move(name);
    m.invoke = [method](Object& target, const PersistentCall::Argument&) { (static_cast<C&>(target).*method)(); };
    AddMethod(std::move(m));
    return *this;
  }

  template <class R, class C, class A>
  TypeBuilder& Method(std::string name, R (C::*method)(A)) {
    static_assert(std::is_base_of_v<C, T>, "the method must belong to this type or a base");
    using Traits = detail::ArgTraits<std::remove_cvref_t<A>>;
    MethodInfo m;
    m.name = std::move(name);
    m.arg = Traits::kind;
    if constexpr (Traits::kind == ArgKind::Reference) m.refKind = Traits::Kind();
    m.invoke = [method](Object& target, const PersistentCall::Argument& a) {
      (static_cast<C&>(target).*method)(Traits::From(a));
    };
    AddMethod(std::move(m));
    return *this;
  }

  // Takes over the fields and methods of a base class's Reflect list.
  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>() needs a base class of this type");
    TypeInfo base;
    TypeBuilder<B> b(base);
    B::Reflect(b);
    for (FieldInfo& f : base.fields) {
      FieldInfo g;
      g.name = f.name;
      g.read = [r = std::move(f.read)](const JsonValue& in, void* owner, ReadContext& ctx) {
        return r(in, static_cast<B*>(static_cast<T*>(owner)), ctx);
      };
      g.check = std::move(f.check);
      g.required = f.required;
      g.readLast = f.readLast;
      g.write = [w = std::move(f.write)](const void* owner, WriteContext& ctx) {
        return w(static_cast<const B*>(static_cast<const T*>(owner)), ctx);
      };
      AddField(std::move(g));
    }
    for (MethodInfo& m : base.methods) AddMethod(std::move(m));
    for (auto& check : base.checks)
      info_.checks.push_back([c = std::move(check)](const void* value, ReadContext& ctx) {
        return c(static_cast<const B*>(static_cast<const T*>(value)), ctx);
      });
    return *this;
  }

 private:
  template <class F, class Get>
  static FieldInfo Plain(std::string name, Get get) {
    FieldInfo f;
    f.name = std::move(name);
    f.read = [get](const JsonValue& in, void* owner, ReadContext& ctx) {
      return ReadValue(in, get(*static_cast<T*>(owner)), ctx);
    };
    f.check = [](const JsonValue& in, ReadContext& ctx) {
      F scratch{};
      return ReadValue(in, scratch, ctx);
    };
    f.write = [get](const void* owner, WriteContext& ctx) {
      return FieldCodec<F>::Write(get(*static_cast<const T*>(owner)), ctx);
    };
    return f;
  }
  // The value is read as usual, then held to `valid` (a refused document may keep part of it).
  template <class F, class Get, class Valid>
  static FieldInfo Validated(std::string name, Get get, Valid valid) {
    FieldInfo f = Plain<F>(std::move(name), get);
    f.read = [get, valid](const JsonValue& in, void* owner, ReadContext& ctx) {
      F& v = get(*static_cast<T*>(owner));
      return ReadValue(in, v, ctx) && valid(v, ctx);
    };
    f.check = [valid](const JsonValue& in, ReadContext& ctx) {
      F scratch{};
      return ReadValue(in, scratch, ctx) && valid(scratch, ctx);
    };
    return f;
  }
  template <class F, class Get, class N>
  static FieldInfo Ruled(std::string name, Get get, FieldRule<N> rule) {
    FieldInfo f;
    if constexpr (std::is_arithmetic_v<F> && !std::is_same_v<F, bool>) {
      if (rule.hasRange) {
        const double lo = static_cast<double>(rule.min), hi = static_cast<double>(rule.max);
        f = Validated<F>(std::move(name), get, [lo, hi](F v, ReadContext& ctx) {
          const double d = static_cast<double>(v);
          return (d >= lo && d <= hi) || ctx.Fail(detail::RangeText(lo, hi));
        });
      } else {
        f = Plain<F>(std::move(name), get);
      }
    } else {
      static_assert(std::is_same_v<N, int>, "a range needs a number field");
      f = Plain<F>(std::move(name), get);
    }
    f.required = rule.required;
    return f;
  }
  template <class F, class Get>
  static FieldInfo Ruled(std::string name, Get get, OneOf rule) {
    static_assert(std::is_same_v<F, std::string>, "OneOf needs a string field");
    FieldInfo f = Validated<F>(std::move(name), get, [values = rule.values](const std::string& v, ReadContext& ctx) {
      return std::find(values.begin(), values.end(), v) != values.end() || ctx.Fail(detail::OneOfText(values, v));
    });
    f.required = rule.required;
    return f;
  }
  template <class F, class Get>
  static FieldInfo Ruled(std::string name, Get get, AssetPath) {
    static_assert(std::is_same_v<F, std::string>, "AssetPath needs a string field");
    FieldInfo f;
    f.name = std::move(name);
    f.read = [get](const JsonValue& in, void* owner, ReadContext& ctx) {
      return detail::ReadAssetPath(in, get(*static_cast<T*>(owner)), ctx);
    };
    f.check = [](const JsonValue& in, ReadContext& ctx) {
      std::string scratch;
      return detail::ReadAssetPath(in, scratch, ctx);
    };
    f.write = [get](const void* owner, WriteContext&) {
      return detail::WriteAssetPath(get(*static_cast<const T*>(owner)));
    };
    return f;
  }
  template <class F, class Get, class Start>
  static FieldInfo Ruled(std::string name, Get get, EntriesFrom<Start> rule) {
    using V = typename F::mapped_type;
    static_assert(std::is_same_v<F, std::map<std::string, V>>, "EntriesFrom needs a map by name");
    FieldInfo f = Plain<F>(std::move(name), get);
    f.readLast = true;
    f.read = [get, start = rule.start](const JsonValue& in, void* owner, ReadContext& ctx) {
      T& o = *static_cast<T*>(owner);
      if (!in.is_object()) return ctx.Fail(ReadContext::Expected("an object", in));
      F& out = get(o);
      out.clear();
      for (auto it = in.begin(); it != in.end(); ++it) {
        auto scope = ctx.Key(it.key());
        V value = std::invoke(start, std::as_const(o));
        if (!ReadValue(it.value(), value, ctx)) return false;
        out.insert_or_assign(it.key(), std::move(value));
      }
      return true;
    };
    return f;
  }

  // A name listed again (a derived class re-listing a base field) replaces the earlier entry.
  void AddField(FieldInfo f) {
    for (FieldInfo& e : info_.fields)
      if (e.name == f.name) {
        e = std::move(f);
        return;
      }
    info_.fields.push_back(std::move(f));
  }
  void AddMethod(MethodInfo m) {
    for (MethodInfo& e : info_.methods)
      if (e.name == m.name) {
        e = std::move(m);
        return;
      }
    info_.methods.push_back(std::move(m));
  }

  TypeInfo& info_;
};

namespace detail {
template <class T>
const TypeInfo& StructInfo() {
  static const TypeInfo info = [] {
    TypeInfo i;
    i.type = typeid(T);
    TypeBuilder<T> b(i);
    T::Reflect(b);
    return i;
  }();
  return info;
}
}  // namespace detail

// A plain struct with its own Reflect: an object of its fields by name (missing fields keep
// their defaults, unknown ones refuse the document).
template <class T>
requires(Reflectable<T> && !std::is_base_of_v<Object, T>) struct FieldCodec<T> {
  static bool Read(const JsonValue& in, T& out, ReadContext& ctx) {
    return detail::ReadStruct(in, &out, detail::StructInfo<T>(), ctx);
  }
  static Json Write(const T& v, WriteContext& ctx) { return detail::WriteStruct(&v, detail::StructInfo<T>(), ctx); }
};

}  // namespace engine
