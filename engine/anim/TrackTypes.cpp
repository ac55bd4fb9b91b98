/*
 * Holds the single table behind the track type registry, created on first use so that registration
 * can come from any static initialiser.
 */
#include "engine/anim/TrackTypes.h"

#include <map>

namespace engine {
namespace {
std::map<std::string, TrackTypes::Type, std::less<>>& Table() {
  static std::map<std::string, TrackTypes::Type, std::less<>> t;
  return t;
}
}  // namespace

void TrackTypes::Register(std::string name, Type type) {
  Table()[std::move(name)] = std::move(type);
}

// Null for an unknown name. Map nodes don't move, so the pointer survives later registrations;
// registering the same name changes what it points to.
const TrackTypes::Type* TrackTypes::Find(std::string_view name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : &it->second;
}

}  // namespace engine
