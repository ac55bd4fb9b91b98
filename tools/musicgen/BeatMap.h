#pragma once
// The level author's view of a rendered piece: when every beat falls, where the intended turns
// are, where each section starts, the tempo and the length, all in seconds of music time.
#include <nlohmann/json.hpp>
#include <string>

#include "tools/musicgen/Score.h"

namespace musicgen {

class BeatMap {
 public:
  static nlohmann::ordered_json Build(const Score& score);
  // The file form: two-space indented, ending in a newline.
  static std::string Text(const Score& score);
};

}  // namespace musicgen
