#pragma once
// Runs the real frame loop without a window: frames of a chosen length, input injected at chosen
// game times, the log captured. Tests, benchmarks and `linegame --headless` all use it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace app {

struct ScriptedInput {
  enum class Kind { Tap, KeyDown, KeyUp, TouchBegin, TouchEnd };
  double time = 0;  // game time at which it happens
  Kind kind = Kind::Tap;
  engine::KeyCode key = engine::KeyCode::None;
  int finger = 0;
};

struct RunOptions {
  std::string scene;            // loaded before the first frame (empty: keep what is loaded)
  long long frames = -1;        // stop after this many frames...
  double seconds = -1;          // ...or this much game time (whichever is given)
  double frameSeconds = 1.0 / 60;
  std::vector<ScriptedInput> inputs;
  // Called after every frame; returning false stops the run.
  std::function<bool()> afterFrame;
};

struct RunResult {
  std::string scene;
  long long frames = 0;
  double gameTime = 0;
  int errors = 0;
  int warnings = 0;
  bool loaded = false;
  nlohmann::ordered_json ToJson() const;
};

class HeadlessRunner {
 public:
  // Extra summary fields from the game (the app adds the line player's state).
  using SummaryHook = std::function<void(nlohmann::ordered_json&)>;
  static void AddSummaryHook(SummaryHook hook);
  static nlohmann::ordered_json Summary(const RunResult& r);

  static RunResult Run(const RunOptions& options);
};

}  // namespace app
