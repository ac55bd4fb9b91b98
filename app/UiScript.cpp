/*
 * Turns the timed UI steps of the command line into scripted inputs. Each step is split into a
 * time and a rest by SplitTime, and the rest is then read according to its kind: a point, a key
 * name or plain text. The first malformed step ends the parse with a message that quotes it.
 */
#include "app/UiScript.h"

#include <cmath>
#include <cstdlib>

namespace app {
namespace {

// The number must use up the whole string: "1.5x" fails at the x, and "1e999" fails because strtod
// makes it infinite.
bool ParseNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size() && std::isfinite(out);
}

// "SECONDS=REST": splits at the first '='; the time must be a finite number, not negative.
bool SplitTime(const std::string& step, double& time, std::string& rest) {
  const auto eq = step.find('=');
  if (eq == std::string::npos || !ParseNumber(step.substr(0, eq), time) || time < 0) return false;
  rest = step.substr(eq + 1);
  return true;
}

}  // namespace

// Inputs are appended kind by kind, not sorted by time. On failure the steps read before the bad
// one stay in `out`.
bool UiScript::Parse(const std::vector<std::string>& clicks, const std::vector<std::string>& keys,
                     const std::vector<std::string>& texts, std::vector<ScriptedInput>& out, std::string& error,
                     const std::vector<std::string>& compositions) {
  for (const std::string& c : clicks) {
    ScriptedInput in;
    in.kind = ScriptedInput::Kind::Click;
    std::string rest;
    double x = 0, y = 0;
    const bool timed = SplitTime(c, in.time, rest);
    const auto comma = rest.find(',');
    // The split is at the first comma, so "1=10,20,30" is refused: "20,30" is not a number.
    if (!timed || comma == std::string::npos || !ParseNumber(rest.substr(0, comma), x) ||
        !ParseNumber(rest.substr(comma + 1), y)) {
      error = "--click-at takes SECONDS=X,Y, got \"" + c + "\"";
      return false;
    }
    in.position = {static_cast<float>(x), static_cast<float>(y)};
    out.push_back(in);
  }
  for (const std::string& k : keys) {
    ScriptedInput in;
    in.kind = ScriptedInput::Kind::Key;
    std::string name;
    // KeyCode::None is taken as the answer for an unknown name.
    if (!SplitTime(k, in.time, name) || (in.key = engine::Input::KeyFromName(name)) == engine::KeyCode::None) {
      error = "--key-at takes SECONDS=KEY with a key name such as Return, Tab, Escape, A, DownArrow; got \"" + k + "\"";
      return false;
    }
    out.push_back(in);
  }
  for (const std::string& t : texts) {
    ScriptedInput in;
    in.kind = ScriptedInput::Kind::Text;
    // The text may be empty and may hold more '=' signs: "1.5=a=b" types "a=b" at 1.5 s.
    if (!SplitTime(t, in.time, in.text)) {
      error = "--type-at takes SECONDS=TEXT, got \"" + t + "\"";
      return false;
    }
    out.push_back(in);
  }
  for (const std::string& t : compositions) {
    ScriptedInput in;
    in.kind = ScriptedInput::Kind::Compose;
    if (!SplitTime(t, in.time, in.text)) {
      error = "--compose-at takes SECONDS=TEXT, got \"" + t + "\"";
      return false;
    }
    out.push_back(in);
  }
  return true;
}

}  // namespace app
