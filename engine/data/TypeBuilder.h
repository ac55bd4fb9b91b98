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
#include <string>
#include <type_traits>
#include <utility>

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
namespace detail {
// "must lie between 40 and 250", the numbers as a person writes them.
std::string RangeText(double min, double max);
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
    FieldInfo f;
    f.name = std::move(name);
    f.read = [m](const JsonValue& in, void* owner, ReadContext& ctx) {
      return ReadValue(in, static_cast<T*>(owner)->*m, ctx);
    };
    f.check = [](const JsonValue& in, ReadContext& ctx) {
      F scratch{};
      return ReadValue(in, scratch, ctx);
    };
    f.write = [m](const void* owner, WriteContext& ctx) {
      return FieldCodec<F>::Write(static_cast<const T*>(owner)->*m, ctx);
    };
    AddField(std::move(f));
    return *this;
  }

  // A field with a rule (data documents).
  template <class F, class C, class N>
  TypeBuilder& Field(std::string name, F C::*member, FieldRule<N> rule) {
    const std::string fieldName = name;
    Field(std::move(name), member);
    FieldInfo& f = *std::find_if(info_.fields.begin(), info_.fields.end(),
                                 [&](const FieldInfo& e) { return e.name == fieldName; });
    f.required = rule.required;
    if constexpr (std::is_arithmetic_v<F> && !std::is_same_v<F, bool>) {
      if (rule.hasRange) {
        const double lo = static_cast<double>(rule.min), hi = static_cast<double>(rule.max);
        auto inRange = [lo, hi](F v, ReadContext& ctx) {
          const double d = static_cast<double>(v);
          return (d >= lo && d <= hi) || ctx.Fail(detail::RangeText(lo, hi));
        };
        f.read = [m = static_cast<F T::*>(member), inRange](const JsonValue& in, void* owner, ReadContext& ctx) {
          F v{};
          if (!ReadValue(in, v, ctx) || !inRange(v, ctx)) return false;
          static_cast<T*>(owner)->*m = v;
          return true;
        };
        f.check = [inRange](const JsonValue& in, ReadContext& ctx) {
          F v{};
          return ReadValue(in, v, ctx) && inRange(v, ctx);
        };
      }
    } else {
      static_assert(std::is_same_v<N, int>, "a range needs a number field");
    }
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
      g.write = [w = std::move(f.write)](const void* owner, WriteContext& ctx) {
        return w(static_cast<const B*>(static_cast<const T*>(owner)), ctx);
      };
      AddField(std::move(g));
    }
    for (MethodInfo& m : base.methods) AddMethod(std::move(m));
    return *this;
  }

 private:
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
bool ReadStruct(const JsonValue& in, void* out, const TypeInfo& info, ReadContext& ctx);
Json WriteStruct(const void* value, const TypeInfo& info, WriteContext& ctx);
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
