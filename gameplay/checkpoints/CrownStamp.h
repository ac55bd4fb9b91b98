#pragma once
// How many crowns the line holds right now, as the components that a revival can undo record it
// when they fire: 1, 2 or 3 for the filled slots in order; any other state keeps the old stamp.
#include <cstdint>

namespace Veltor {

class MainLine;

class CrownStamp {
 public:
  CrownStamp() = delete;

  static std::int32_t Count(const MainLine* line, std::int32_t previous);
  // The current line's count.
  static std::int32_t Count(std::int32_t previous);
  // The tag of the line's own object, which the triggers react to.
  static constexpr const char* LineTag = "line";
};

}  // namespace Veltor
