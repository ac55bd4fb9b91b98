#pragma once
// The command line's UI steps: "--click-at SECONDS=X,Y" (window pixels, origin top-left),
// "--key-at SECONDS=KEY" (a key name such as Return, Tab, Escape, A, Alpha1, DownArrow) and
// "--type-at SECONDS=TEXT" (UTF-8) and "--compose-at SECONDS=TEXT" (the IME's composition, empty to
// end it), turned into scripted inputs for the runner.
#include <string>
#include <vector>

#include "app/GameRunner.h"

namespace app {

class UiScript {
 public:
  // Appends the steps to `out`; on a malformed one, returns false with `error` naming it.
  static bool Parse(const std::vector<std::string>& clicks, const std::vector<std::string>& keys,
                    const std::vector<std::string>& texts, std::vector<ScriptedInput>& out, std::string& error,
                    const std::vector<std::string>& compositions = {});
};

}  // namespace app
