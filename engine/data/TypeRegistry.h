#pragma once
// The registered types by document name ("MainLine", "Veltor.CameraShake"). Register every type a
// document may name at start-up, before the first document is read:
//   engine::TypeRegistry::Register<Spinner>("Spinner");
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"
#include "engine/data/TypeInfo.h"

namespace engine {

class TypeRegistry {
 public:
  // Registering the same type under the same name again changes nothing; a name or a type that
  // is already taken otherwise is reported and left as it was (returns none).
  template <class T>
  static const TypeInfo* Register(std::string name) {
    if constexpr (Reflectable<T>)
      return Register<T>(std::move(name), &T::Reflect);
    else
      return Register<T>(std::move(name), nullptr);
  }
  // With the field and method list given outside the class (for types that cannot carry one).
  template <class T>
  static const TypeInfo* Register(std::string name, void (*reflect)(TypeBuilder<T>&)) {
    static_assert(std::is_base_of_v<Object, T>, "registered types are components (or GameObject)");
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = typeid(T);
    if constexpr (std::is_base_of_v<Component, T> && !std::is_same_v<T, Transform> &&
                  std::is_default_constructible_v<T>)
      info->create = [] { return std::unique_ptr<Component>(new T()); };
    info->self = [](Object* o) -> void* { return static_cast<T*>(o); };
    info->throwNull = [] { throw static_cast<T*>(nullptr); };
    info->behaviour = std::is_base_of_v<Behaviour, T>;
    if (reflect) {
      TypeBuilder<T> b(*info);
      reflect(b);
    }
    return Add(std::move(info));
  }

  static const TypeInfo* Find(std::string_view name);
  static const TypeInfo* Find(std::type_index type);
  // By the object's dynamic type.
  static const TypeInfo* FindFor(const Object& object);
  static std::vector<std::string> Names();

  // Calls a scene-callable method by name. An int argument is accepted by a float method; a
  // missing or mismatched argument, an unknown method or an unregistered type is reported.
  static bool Invoke(Object& target, std::string_view method, const PersistentCall::Argument& argument = {});

 private:
  static const TypeInfo* Add(std::unique_ptr<TypeInfo> info);
};

}  // namespace engine
