#pragma once
#include <string>
#include <vector>

// One displayed line: the label's rich text and one entry per timed unit in each list.
struct LyricLineData {
  std::string text;
  std::vector<float> charStartTimes;
  std::vector<bool> charIsSpecial;
  std::vector<float> charOriginalDurations;
};
