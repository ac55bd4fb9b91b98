#pragma once
// linegame-lyrics: reads a lyrics document as the game's lyrics manager does and prints what it
// holds as one JSON object (see README.md).
#include <ostream>
#include <string>
#include <vector>

#include "presentation/lyrics/LyricDataRoot.h"

namespace linegame::lyrics {

class LyricsTool {
 public:
  // Arguments without the program name. 0 when the JSON was printed, 1 when the document cannot be
  // opened, 2 for a usage error.
  static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

  // The JSON object for a parse result; `errors` are the error lines the parse wrote.
  static std::string Json(const LyricDataRoot& root, const std::vector<std::string>& errors, bool malformed);
};

}  // namespace linegame::lyrics
