/*
 * Turns the line's three crown slots into a stamp from 1 to 3, or returns the caller's previous
 * value.
 */
#include "gameplay/checkpoints/CrownStamp.h"

#include "gameplay/line/MainLine.h"

namespace Veltor {

std::int32_t CrownStamp::Count(const MainLine* line, std::int32_t previous) {
  if (!line) return previous;
  const bool first = static_cast<bool>(line->Checkpoint1);
  const bool second = static_cast<bool>(line->Checkpoint2);
  const bool third = static_cast<bool>(line->Checkpoint3);
  if (first && second && third) return 3;
  if (first && second) return 2;
  // Slots 1 and 3 without 2 fail this test, so a previous stamp of 2 stays 2.
  if (first && !third) return 1;
  return previous;
}

std::int32_t CrownStamp::Count(std::int32_t previous) {
  return Count(MainLine::Instance(), previous);
}

}  // namespace Veltor
