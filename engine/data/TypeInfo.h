#pragma once
// What the document reader and writer know about a registered type: its authored fields and its
// scene-callable methods, type-erased. Filled by TypeBuilder from the type's Reflect function.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneEvent.h"
#include "engine/data/JsonValue.h"

namespace engine {

class Component;
class GameObject;
class ReadContext;
class WriteContext;
struct TypeInfo;

// What a reference (field, or method argument) accepts.
struct RefKind {
  bool object = false;  // a scene object rather than a component
  bool any = false;     // a scene object or any component (scene event targets)
  std::type_index type = typeid(void);
  // Whether a registered type converts to the wanted type (no instance needed).
  bool (*isA)(const TypeInfo&) = nullptr;
  // Whether a live object is of the wanted type.
  bool (*matches)(const Object*) = nullptr;

  template <class U>
  static RefKind Of();
  static RefKind AnyTarget();
};

struct FieldInfo {
  std::string name;
  // A document that leaves it out is refused (data documents; scene fields are never required).
  bool required = false;
  // Read after the object's other fields, whatever the document's key order (data documents).
  bool readLast = false;
  // `owner` points at an object of the type the field belongs to.
  std::function<bool(const JsonValue& in, void* owner, ReadContext& ctx)> read;
  // Decodes into a throw-away value: the first pass of a document read.
  std::function<bool(const JsonValue& in, ReadContext& ctx)> check;
  std::function<Json(const void* owner, WriteContext& ctx)> write;
};

enum class ArgKind { None, Bool, Int, Float, String, Reference };
// "no argument", "a boolean", ... as messages name them.
const char* ArgKindName(ArgKind kind);

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  RefKind refKind;  // for ArgKind::Reference
  // The argument already holds the method's kind (see TypeRegistry::Invoke for conversions).
  std::function<void(Object& target, const PersistentCall::Argument& argument)> invoke;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  // Rules over a whole value, run once its fields are read (data documents).
  std::vector<std::function<bool(const void* value, ReadContext& ctx)>> checks;
  // Makes a fresh component; none for types a document cannot list (Transform, GameObject).
  std::unique_ptr<Component> (*create)() = nullptr;
  // The object as a pointer to this type, for field access.
  void* (*self)(Object*) = nullptr;
  // Throws a null pointer of this type: lets RefKind test base classes without an instance.
  void (*throwNull)() = nullptr;
  bool behaviour = false;

  const FieldInfo* FindField(std::string_view fieldName) const {
    for (const FieldInfo& f : fields)
      if (f.name == fieldName) return &f;
    return nullptr;
  }
  const MethodInfo* FindMethod(std::string_view methodName) const {
    for (const MethodInfo& m : methods)
      if (m.name == methodName) return &m;
    return nullptr;
  }
};

namespace detail {
template <class U>
bool IsA(const TypeInfo& t) {
  if (t.type == std::type_index(typeid(U))) return true;
  if (!t.throwNull) return false;
  // A thrown T* is caught as U* exactly when U is an accessible base of T.
  try {
    t.throwNull();
  } catch (U*) {
    return true;
  } catch (...) {
  }
  return false;
}
template <class U>
bool Matches(const Object* o) {
  return dynamic_cast<const U*>(o) != nullptr;
}
}  // namespace detail

template <class U>
RefKind RefKind::Of() {
  static_assert(std::is_base_of_v<Object, U>, "references point at scene objects or components");
  RefKind k;
  k.object = std::is_same_v<U, GameObject>;
  k.type = typeid(U);
  k.isA = &detail::IsA<U>;
  k.matches = &detail::Matches<U>;
  return k;
}

inline RefKind RefKind::AnyTarget() {
  RefKind k;
  k.any = true;
  k.type = typeid(Object);
  k.isA = [](const TypeInfo&) { return true; };
  k.matches = [](const Object* o) { return o != nullptr; };
  return k;
}

}  // namespace engine
