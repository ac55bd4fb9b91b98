/*
 * Keeps one table of getter and setter pairs, keyed by component type and property name. A colour
 * is stored as four float entries, so whoever looks up a property deals with single floats only.
 */
#include "engine/anim/AnimatableProperties.h"

#include <map>
#include <memory>
#include <utility>

namespace engine {
namespace {
// Built on first use, so registering is possible even while other files' statics are still being
// initialised.
std::map<std::pair<std::string, std::string>, AnimatableProperties::Accessor, std::less<>>& Table() {
  static std::map<std::pair<std::string, std::string>, AnimatableProperties::Accessor, std::less<>> t;
  return t;
}
}  // namespace

void AnimatableProperties::Register(std::string componentType, std::string property, FloatGetter getter,
                                    FloatSetter setter) {
  Table()[{std::move(componentType), std::move(property)}] = Accessor{std::move(getter), std::move(setter)};
}

void AnimatableProperties::RegisterColor(std::string componentType, std::string property, ColorGetter getter,
                                         ColorSetter setter) {
  static const char* kChannels[] = {".r", ".g", ".b", ".a"};
  // Shared, because the four channels' closures all use the same getter and setter.
  auto get = std::make_shared<ColorGetter>(std::move(getter));
  auto set = std::make_shared<ColorSetter>(std::move(setter));
  for (int i = 0; i < 4; ++i) {
    Register(
        componentType, property + kChannels[i], [get, i](GameObject& g) { return (*get)(g)[i]; },
        [get, set, i](GameObject& g, float v) {
          // Reads the whole colour, changes one channel and writes it back, so the other three
          // keep their present values.
          Color c = (*get)(g);
          c[i] = v;
          (*set)(g, c);
        });
  }
}

const AnimatableProperties::Accessor* AnimatableProperties::Find(std::string_view componentType,
                                                                 std::string_view property) {
  auto& t = Table();
  auto it = t.find(std::pair<std::string, std::string>(componentType, property));
  // Points into the map, whose entries don't move when others are added.
  return it == t.end() ? nullptr : &it->second;
}

}  // namespace engine
