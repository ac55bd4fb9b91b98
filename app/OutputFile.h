#pragma once
// Files the game writes on request (run summaries, tap records): written whole or reported, never
// left as an empty or half file that looks like a result.
#include <string>
#include <string_view>

namespace app {

class OutputFile {
 public:
  // Writes `bytes` as the whole content of `path`, checking the open, every write and the close (a
  // full disk often shows only there). False with `error` set (the system's reason) on failure; a
  // regular file left half written is removed.
  static bool Write(const std::string& path, std::string_view bytes, std::string& error);
};

}  // namespace app
