#pragma once
// Error lines of the physics module, prefixed "[Physics] ".
#include <string_view>

namespace engine::physics_log {

void Error(std::string_view text);

}  // namespace engine::physics_log
