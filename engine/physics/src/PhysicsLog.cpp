#include "PhysicsLog.h"

#include "engine/core/Log.h"

namespace engine::physics_log {

// fmt rather than Logger: GCC 12 at -O3 reports a false -Wrestrict in std::string's operator+.
void Error(std::string_view text) {
  Log::Error(fmt::format("[Physics] {}", text));
}

}  // namespace engine::physics_log
