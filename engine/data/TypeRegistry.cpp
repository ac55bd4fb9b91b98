/*
 * Keeps one process-wide table of reflected types and calls their methods by name for scene
 * events. Add takes ownership of a TypeInfo and indexes it by name and by C++ type; entries are
 * never removed, so the pointers handed out stay usable without the lock. Invoke looks up the
 * target's type, then the method, converts the argument and calls. The mutex is held only during a
 * table access, so an invoked method may use the registry itself.
 */
#include "engine/data/TypeRegistry.h"

#include <map>
#include <mutex>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {
namespace {
const Logger kLog("TypeRegistry");

// `types` owns the entries and both maps point into it; each entry has its own allocation, so
// growing the vector moves none.
struct RegistryState {
  std::mutex mutex;
  std::vector<std::unique_ptr<TypeInfo>> types;
  std::map<std::string, const TypeInfo*, std::less<>> byName;
  std::unordered_map<std::type_index, const TypeInfo*> byType;
};

// Built on first use, so registration during static initialization doesn't depend on file order.
RegistryState& R() {
  static RegistryState r;
  return r;
}

// The argument in the method's own kind, when it can be had.
bool Convert(const MethodInfo& m, const PersistentCall::Argument& in, PersistentCall::Argument& out) {
  switch (m.arg) {
    case ArgKind::None:
      // Whatever argument was given is dropped.
      out = std::monostate{};
      return true;
    case ArgKind::Bool:
      if (!std::holds_alternative<bool>(in)) return false;
      out = in;
      return true;
    case ArgKind::Int:
      if (!std::holds_alternative<int>(in)) return false;
      out = in;
      return true;
    case ArgKind::Float:
      if (std::holds_alternative<float>(in)) {
        out = in;
        return true;
      }
      // An int widens, so 3 arrives as 3.0f; a float given to an Int method is refused.
      if (std::holds_alternative<int>(in)) {
        out = static_cast<float>(std::get<int>(in));
        return true;
      }
      return false;
    case ArgKind::String:
      if (!std::holds_alternative<std::string>(in)) return false;
      out = in;
      return true;
    case ArgKind::Reference:
      if (std::holds_alternative<std::monostate>(in)) {
        out = Ref<Object>();
        return true;
      }
      if (!std::holds_alternative<Ref<Object>>(in)) return false;
      // A null reference passes; a live object of the wrong type is refused here, since the cast
      // in ArgTraits would turn it into null.
      if (Object* o = std::get<Ref<Object>>(in).Get(); o && !m.refKind.matches(o)) return false;
      out = in;
      return true;
  }
  return false;
}

}  // namespace

const TypeInfo* TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
  std::lock_guard lock(R().mutex);
  auto& r = R();
  auto byName = r.byName.find(info->name);
  auto byType = r.byType.find(info->type);
  // Registering the same name and type again returns the first entry and discards the new one.
  if (byName != r.byName.end() && byName->second->type == info->type) return byName->second;
  if (info->name.empty()) {
    kLog.Error("a type needs a non-empty name");
    return nullptr;
  }
  if (byName != r.byName.end()) {
    kLog.ErrorF("\"{}\" is already the name of another type", info->name);
    return nullptr;
  }
  if (byType != r.byType.end()) {
    kLog.ErrorF("\"{}\" is already registered as \"{}\"", info->name, byType->second->name);
    return nullptr;
  }
  // Taken before the move, which leaves `info` null.
  const TypeInfo* t = info.get();
  r.types.push_back(std::move(info));
  r.byName.emplace(t->name, t);
  r.byType.emplace(t->type, t);
  return t;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  std::lock_guard lock(R().mutex);
  auto it = R().byName.find(name);
  return it == R().byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
  std::lock_guard lock(R().mutex);
  auto it = R().byType.find(type);
  return it == R().byType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::FindFor(const Object& object) {
  // typeid gives the object's dynamic type, so an unregistered derived class is not found through
  // its registered base.
  return Find(std::type_index(typeid(object)));
}

std::vector<std::string> TypeRegistry::Names() {
  std::lock_guard lock(R().mutex);
  std::vector<std::string> out;
  for (auto& [n, t] : R().byName) out.push_back(n);
  return out;
}

bool TypeRegistry::Invoke(Object& target, std::string_view method, const PersistentCall::Argument& argument) {
  const TypeInfo* t = FindFor(target);
  if (!t) {
    kLog.ErrorF("cannot call \"{}\": the target's type is not registered", method);
    return false;
  }
  const MethodInfo* m = t->FindMethod(method);
  if (!m) {
    kLog.ErrorF("{} has no scene-callable method \"{}\"", t->name, method);
    return false;
  }
  PersistentCall::Argument arg;
  if (!Convert(*m, argument, arg)) {
    kLog.ErrorF("{}.{} takes {}", t->name, m->name, ArgKindName(m->arg));
    return false;
  }
  // `arg` now holds the kind the method's std::get expects; any return value is dropped.
  m->invoke(target, arg);
  return true;
}

const char* ArgKindName(ArgKind k) {
  switch (k) {
    case ArgKind::None:
      return "no argument";
    case ArgKind::Bool:
      return "a boolean";
    case ArgKind::Int:
      return "an integer";
    case ArgKind::Float:
      return "a number";
    case ArgKind::String:
      return "a string";
    case ArgKind::Reference:
      return "a reference";
  }
  return "?";
}

}  // namespace engine
