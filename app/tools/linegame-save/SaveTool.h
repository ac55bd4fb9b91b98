#pragma once
// linegame-save: lists, reads, exports and imports the game's preference store.
#include <ostream>
#include <string>
#include <vector>

namespace linegame::save {

class SaveTool {
 public:
  // `args` without the program name. Returns the process exit code: 0 on success, 1 when the work
  // failed (explained on `err`), or the command line parser's code for a bad command line.
  static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

}  // namespace linegame::save
