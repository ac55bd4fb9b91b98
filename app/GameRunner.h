#pragma once
// Runs the real frame loop until a stop condition: frames of a chosen length (headless) or of real
// length (window), input injected at chosen game times, hooks around each frame. Tests, benchmarks
// and linegame all use it.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace app {

struct ScriptedInput {
  // Click: the mouse moves to `position` (window pixels, origin top-left) and clicks there; Key: a
  // press and release of `key`; Text: `text` typed; Compose: `text` as the IME's composition;
  // FocusLost / FocusGained: the window loses or regains the focus.
  enum class Kind { Tap, KeyDown, KeyUp, TouchBegin, TouchEnd, Click, Key, Text, Compose, FocusLost, FocusGained };
  double time = 0;  // run time at which it happens (see GameRunner::RunTime)
  Kind kind = Kind::Tap;
  engine::KeyCode key = engine::KeyCode::None;
  int finger = 0;
  engine::Vector2 position;
  std::string text;
};

struct RunOptions {
  std::string scene;      // loaded before the first frame (empty: keep what is loaded)
  long long frames = -1;  // stop after this many frames, or
  double seconds = -1;    // after this much game time; with neither, run until quit
  double frameSeconds = 1.0 / 60;
  // Real frame length instead of frameSeconds (the window's clock); called before each frame.
  std::function<double()> measureFrame;
  std::vector<ScriptedInput> inputs;
  // Game times at which a dead line revives at its latest crown, as the revival page's button does.
  std::vector<double> reviveAt;
  // The first scene comes in behind the loading page, as every later change of scene does; the run
  // (its frames, run time and scripted inputs) starts once the page has gone.
  bool throughLoader = false;
  // Called after each frame of that first load (the window shows it; afterFrame is not called yet).
  std::function<void()> presentFrame;
  std::function<void()> beforeFrame;
  // Called after every frame; returning false stops the run.
  std::function<bool()> afterFrame;
  // Also stop once the line has won or died and nothing scripted is left (see AutoStop.h).
  bool autoStop = false;
  // Scripted moments the automatic stop waits for besides inputs and revivals (screenshots).
  std::vector<double> scriptedAt;
  // True while input of unknown timing is still to come (a replay); the automatic stop waits.
  std::function<bool()> scriptPending;
};

struct RunResult {
  std::string scene;
  long long frames = 0;
  double gameTime = 0;
  int errors = 0;
  int warnings = 0;
  int revivals = 0;
  bool loaded = false;
};

class GameRunner {
 public:
  // Extra summary fields from the game (the line player's state, the stored record).
  using SummaryHook = std::function<void(nlohmann::ordered_json&)>;
  static void AddSummaryHook(SummaryHook hook);
  static nlohmann::ordered_json Summary(const RunResult& r);

  static RunResult Run(const RunOptions& options);
  // Seconds since the current run started: game time, which goes on in real time while the game is
  // paused (time scale 0), so that a script can go on past a pause. Scripted inputs, revivals and the
  // stop after `seconds` count in it.
  static double RunTime();
  // Revives the scene's line at its latest crown when it lies dead with a crown taken; otherwise
  // logs why not (`time` names the moment in that warning). True when it revived.
  static bool ReviveLine(double time);
};

}  // namespace app
