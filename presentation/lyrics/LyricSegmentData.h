#pragma once
#include <vector>

#include "presentation/lyrics/LyricLineData.h"

// Two lines shown together; the reader always stores exactly two (top, bottom).
struct LyricSegmentData {
  float segmentStartTime = 0;
  float segmentEndTime = 0;
  std::vector<LyricLineData> lines;
};
