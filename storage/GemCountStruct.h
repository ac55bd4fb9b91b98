#pragma once
// The two lifetime gem counters (type 0 diamonds, 1 crowns), kept as scrambled JSON {"count":N}.
#include <cstdint>

namespace Veltor::NewUI {

struct GemCountStruct {
  std::int32_t count = 0;

  // Adds one to the count the file holds (another game may have counted too) and saves the
  // preference store to disk at once. Stops at the largest 32-bit count. A damaged count is never
  // made lower: a fraction counts on from its whole part, anything else is kept as stored.
  static void Add(std::int32_t type);
  // 0 when never stored, or (logged) when the stored counter cannot be read.
  static std::int32_t Get(std::int32_t type);
  // Creates missing counters with 0.
  static void InitializeKeys();
};

}  // namespace Veltor::NewUI
