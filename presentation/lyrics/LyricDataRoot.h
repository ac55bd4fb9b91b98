/*
 * Holds the segments of one lyrics document in document order.
 */
#pragma once
#include <vector>

#include "presentation/lyrics/LyricSegmentData.h"

struct LyricDataRoot {
  std::vector<LyricSegmentData> lyricSegments;
};
