// linegame: the game. With --headless it runs the same frame loop without a window.
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <fstream>
#include <iostream>

#include "app/GameSetup.h"
#include "app/HeadlessRunner.h"
#include "engine/core/Log.h"

namespace {

bool ParseTapTimes(const std::vector<double>& times, app::RunOptions& run) {
  for (double t : times) {
    if (t < 0) return false;
    run.inputs.push_back({t, app::ScriptedInput::Kind::Tap});
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"linegame: steer the line over the track in time with the music"};
  std::string scene = "Demo";
  bool headless = false;
  long long frames = -1;
  double seconds = -1;
  double frameMs = 1000.0 / 60;
  std::string summary;
  std::vector<double> taps;
  cli.add_option("--scene", scene, "Scene to start in")->capture_default_str();
  cli.add_flag("--headless", headless, "No window: null renderer and offline audio device");
  cli.add_option("--frames", frames, "Stop after N frames");
  cli.add_option("--seconds", seconds, "Stop after S seconds of game time");
  cli.add_option("--frame-ms", frameMs, "Frame length in headless runs (milliseconds)")->capture_default_str();
  cli.add_option("--summary", summary, "Write a JSON summary of the run to FILE at exit");
  cli.add_option("--tap-at", taps, "Tap at this game time in seconds (repeatable)");
  CLI11_PARSE(cli, argc, argv);

  if (!headless) {
    // The window arrives with the renderer; until then the game runs headless.
    engine::Log::Warning("No window yet: running headless. Pass --headless to silence this warning.");
    headless = true;
  }
  if (frameMs <= 0) {
    std::cerr << "--frame-ms must be positive\n";
    return 2;
  }
  app::RunOptions run;
  run.scene = scene;
  run.frames = frames;
  run.seconds = seconds;
  if (frames < 0 && seconds < 0) run.seconds = 10;
  run.frameSeconds = frameMs / 1000.0;
  if (!ParseTapTimes(taps, run)) {
    std::cerr << "--tap-at times must not be negative\n";
    return 2;
  }
  app::GameSetup::Install({headless});
  app::RunResult result = app::HeadlessRunner::Run(run);
  auto json = app::HeadlessRunner::Summary(result);
  std::cout << json.dump(2) << "\n";
  if (!summary.empty()) {
    std::ofstream out(summary);
    if (!out) {
      std::cerr << "cannot write " << summary << "\n";
      return 1;
    }
    out << json.dump(2) << "\n";
  }
  return result.loaded ? 0 : 1;
}
