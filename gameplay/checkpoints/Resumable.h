#pragma once
// Something a revival can undo that lives above gameplay (the object animations): the crown finds
// every one in the scene and lets each put itself back. Components stamp the crown count they ran
// under themselves (CrownStamp), so a revival at crown `crown` undoes those stamped `crown` or later.
#include <cstdint>

namespace Veltor {

class Resumable {
 public:
  virtual ~Resumable() = default;
  // The line revives at the crown of slot `crown` (1..3).
  virtual void ResumeAt(std::int32_t crown) = 0;
};

}  // namespace Veltor
