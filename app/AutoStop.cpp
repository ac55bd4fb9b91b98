#include "app/AutoStop.h"

#include <algorithm>

namespace app {

bool AutoStop::ShouldStop(Line line, double time, bool scriptLeft) {
  if (line != line_) {
    line_ = line;
    since_ = time;
  }
  if (line == Line::Playing || scriptLeft) return false;
  // The slack keeps float drift of the frame sum from costing one more frame.
  return time + 1e-9 >= std::max(since_, lastScripted_) + kGraceSeconds;
}

}  // namespace app
