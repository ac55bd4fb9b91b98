// linegame: the game. With --headless it runs the same frame loop without a window.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/DesktopDisplay.h"
#include "app/ExitSignals.h"
#include "app/FrameStats.h"
#include "app/GameRunner.h"
#include "app/GameSetup.h"
#include "app/OutputFile.h"
#include "app/StatsOverlay.h"
#include "app/TapLog.h"
#include "app/UiScript.h"
#include "engine/audio/SongClock.h"
#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/UiDump.h"
#include "storage/FunctionHelper.h"
#include "storage/GameLanguageManager.h"
#include "storage/settings/GameDisplay.h"
#include "storage/settings/StoredSettings.h"

namespace {

// A picture to take in the first frame whose run time reaches `seconds`.
struct Shot {
  double seconds;
  std::string file;
};

// Both sides of the first '=' must be non-empty: "2.5=out.png" gives 2.5 and "out.png". Text that
// stod cannot read, or a value beyond a double, throws and is turned into false. `out` may be
// partly filled then.
bool ParseShots(const std::vector<std::string>& specs, std::vector<Shot>& out) {
  for (const auto& s : specs) {
    auto eq = s.find('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 == s.size()) return false;
    try {
      out.push_back({std::stod(s.substr(0, eq)), s.substr(eq + 1)});
    } catch (const std::exception&) {
      return false;
    }
  }
  // The frame callback walks the shots with a single index and never looks back, so they must be
  // in time order.
  std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.seconds < b.seconds; });
  return true;
}

// A value the run cannot use (nan, inf, or a frame so short that game time stands still) would
// hang it: refused with the option's name.
bool InRange(const char* option, double value, double low, double high) {
  if (std::isfinite(value) && value >= low && value <= high) return true;
  auto bound = [](double b) {
    // Whole bounds are printed as integers, because a stream would show 1000000 as 1e+06; a bound
    // such as 0.1 goes through the stream.
    return b == std::floor(b) ? std::to_string(static_cast<long long>(b)) : (std::ostringstream() << b).str();
  };
  std::cerr << option << " takes a number from " << bound(low) << " to " << bound(high) << ", not " << value << "\n";
  return false;
}

// Each check stands before the "&& ok", so it runs even after a failure and the user sees all the
// refused values at once.
bool NumbersInRange(const CLI::App& cli, long long frames, double seconds, double frameMs,
                    const std::vector<double>& taps, const std::vector<double>& revivals,
                    const std::vector<Shot>& shots, int width, int height) {
  constexpr double kLongestRun = 1e6;  // seconds of game time, about eleven days
  bool ok = true;
  // Tested only when given: the default of -1 means no limit and would fail the range. The same
  // holds for --seconds.
  if (cli.count("--frames") > 0) ok = InRange("--frames", static_cast<double>(frames), 0, 1e9) && ok;
  if (cli.count("--seconds") > 0) ok = InRange("--seconds", seconds, 0, kLongestRun) && ok;
  ok = InRange("--frame-ms", frameMs, 0.1, 1000) && ok;
  for (double t : taps) ok = InRange("--tap-at", t, 0, kLongestRun) && ok;
  for (double t : revivals) ok = InRange("--revive-at", t, 0, kLongestRun) && ok;
  for (const Shot& s : shots) ok = InRange("--screenshot-at", s.seconds, 0, kLongestRun) && ok;
  ok = InRange("--width", width, 1, 16384) && ok;
  ok = InRange("--height", height, 1, 16384) && ok;
  return ok;
}

// Prints one level per line, tab-separated, counting positions from 0. It runs before the game is
// set up and its result is the exit status.
int ListLevels() {
  auto catalogue = Veltor::NewUI::FunctionHelper::LevelStorage();
  for (size_t i = 0; i < catalogue.levels.size(); ++i)
    std::cout << i << "\t" << catalogue.levels[i].nameKey << "\t" << catalogue.levels[i].sceneName << "\n";
  return 0;
}

// The scene for --level KEY; empty when the catalogue has no such level.
std::string SceneOfLevel(const std::string& key) {
  // The first match wins if two levels share a name key.
  for (const auto& l : Veltor::NewUI::FunctionHelper::LevelStorage().levels)
    if (l.nameKey == key) return l.sceneName;
  return {};
}

// Without --level or --scene the game opens on the level menu.
constexpr const char* kMenuScene = "NewLevelMenuTest";

// Every return after the set-up passes through here, so no exit loses the store or leaks the device.
struct ShutdownAtExit {
  ~ShutdownAtExit() { app::GameSetup::Shutdown(); }
};

// The settings reach the window only while it exists.
struct DisplayOfWindow {
  explicit DisplayOfWindow(engine::Window* window) {
    // A headless run passes null, and no display is installed for it.
    if (window) Veltor::NewUI::GameDisplay::Install(std::make_unique<app::DesktopDisplay>(*window));
  }
  ~DisplayOfWindow() { Veltor::NewUI::GameDisplay::Install(nullptr); }
};

}  // namespace

// Checks the options, sets up the game, fills in the runner's callbacks, runs, then writes the
// requested files. Option values refused here exit with 2, and a failed set-up, load or write
// exits with 1; errors found by the command-line parser use its own codes.
int main(int argc, char** argv) {
  // First, so that a signal during start-up is a normal exit too.
  app::ExitSignals::Install();
  CLI::App cli{"linegame: steer the line over the track in time with the music"};
  std::string scene, level, summary, record, replay, statsFile;
  bool headless = false, listLevels = false, fullScreen = false, noVsync = false, autoplay = false;
  // Negative means not given, here and for `seconds`; the headless default below depends on it.
  long long frames = -1;
  double seconds = -1;
  double frameMs = 1000.0 / 60;
  std::vector<double> taps, revivals, focusLosses, focusGains;
  std::vector<std::string> shotSteps, clickSteps, keySteps, typeSteps, composeSteps;
  std::string uiDump;
  int width = 1280, height = 720;
  cli.add_flag("--list-levels", listLevels, "Print the level catalogue (position, name key, scene) and exit");
  auto* levelOpt = cli.add_option("--level", level, "Start in the scene of the level with this name key");
  // A command line with both --level and --scene is refused, so the level lookup below never
  // overwrites a scene the user named.
  cli.add_option("--scene", scene, "Start in this scene")->excludes(levelOpt);
  cli.add_flag("--headless", headless, "No window: null renderer (offscreen GL for screenshots), offline audio");
  cli.add_option("--frames", frames, "Stop after N frames");
  cli.add_option("--seconds", seconds,
                 "Stop after S seconds of game time (headless default: 30, with --autoplay 600; a headless "
                 "run also stops 3 s after the line wins or dies with nothing scripted left)");
  cli.add_option("--frame-ms", frameMs, "Frame length of headless runs in milliseconds")->capture_default_str();
  cli.add_option("--record", record, "Write the run's taps with their frame and music times to FILE (JSON)");
  cli.add_option("--replay", replay, "Feed the taps of FILE back at the same music times");
  cli.add_option("--screenshot-at", shotSteps, "SECONDS=FILE: save the frame at that game time as PNG (repeatable)");
  cli.add_option("--summary", summary, "Write a JSON summary of the run to FILE at exit");
  cli.add_option("--stats", statsFile, "Write per-frame CPU and swap times to FILE (CSV) at exit");
  cli.add_option("--tap-at", taps, "Tap at this game time in seconds (repeatable)");
  cli.add_option("--click-at", clickSteps, "SECONDS=X,Y: click there (window pixels, origin top-left) (repeatable)");
  cli.add_option("--key-at", keySteps, "SECONDS=KEY: press and release a key, e.g. Return, Tab, Escape (repeatable)");
  cli.add_option("--type-at", typeSteps, "SECONDS=TEXT: type the text into the focused field (repeatable)");
  cli.add_option("--compose-at", composeSteps, "SECONDS=TEXT: show TEXT as the IME's composition (repeatable)");
  cli.add_option("--ui-dump", uiDump, "Write the active UI elements to FILE (JSON) at exit");
  cli.add_flag("--autoplay", autoplay, "Let the level's tap fields turn the line");
  cli.add_option("--revive-at", revivals,
                 "At this game time in seconds, revive the dead line at its latest crown (repeatable)");
  cli.add_option("--focus-loss-at", focusLosses, "At this time in seconds the window loses the focus (repeatable)");
  cli.add_option("--focus-gain-at", focusGains, "At this time in seconds the window regains the focus (repeatable)");
  cli.add_flag("--fullscreen", fullScreen, "Full screen window");
  cli.add_flag("--no-vsync", noVsync, "Do not wait for the display between frames");
  cli.add_option("--width", width, "Window width")->capture_default_str();
  cli.add_option("--height", height, "Window height")->capture_default_str();
  std::string language;
  cli.add_option("--language", language,
                 "Show the game in this language for this run, without storing it: en_us, zh_cn, zh_tw, vi_vn, "
                 "id_id or uk_ua");
  // The macro returns from main after --help or a parse error, so the code below sees only a fully
  // read command line.
  CLI11_PARSE(cli, argc, argv);

  if (listLevels) return ListLevels();
  if (!language.empty()) {
    const auto chosen = Veltor::NewUI::LanguageFromName(language);
    if (!chosen) {
      std::cerr << "--language takes en_us, zh_cn, zh_tw, vi_vn, id_id or uk_ua, not \"" << language << "\"\n";
      return 2;
    }
    Veltor::NewUI::GameLanguageManager::SetRunLanguage(*chosen);
  }
  std::vector<Shot> shots;
  if (!ParseShots(shotSteps, shots)) {
    std::cerr << "--screenshot-at takes SECONDS=FILE\n";
    return 2;
  }
  // Done before a window opens or the game is set up, so a bad number costs nothing to refuse.
  if (!NumbersInRange(cli, frames, seconds, frameMs, taps, revivals, shots, width, height)) return 2;
  if (!level.empty()) {
    scene = SceneOfLevel(level);
    if (scene.empty()) {
      std::cerr << "No level \"" << level << "\" in the catalogue; --list-levels shows them\n";
      return 2;
    }
  }
  // Must be noted before the default fills `scene`: only the default menu scene may be replaced by
  // the demo scene later, never one the user asked for.
  bool sceneChosen = !scene.empty();
  if (!sceneChosen) scene = kMenuScene;
  // Without a stop condition a headless run would never end. Autoplay plays a level to its end,
  // where the run stops by itself; the bound only catches a level that never ends.
  if (headless && frames < 0 && seconds < 0) seconds = autoplay ? 600 : 30;

  app::SetupOptions setup;
  setup.headless = headless;
  setup.autoplay = autoplay;
  // True only if neither --tap-at nor --replay brings taps of its own.
  setup.autoplayStarts = taps.empty() && replay.empty();
  // Exists in headless runs too, but is opened only in the other branch. Being declared before the
  // guards below, it is destroyed after them.
  engine::Window window;
  if (headless) {
    // Screenshots need pixels: an offscreen GL context instead of the null renderer.
    setup.renderer = shots.empty() ? app::RendererKind::Null : app::RendererKind::Offscreen;
  } else {
    engine::WindowOptions wo;
    wo.width = width;
    wo.height = height;
    wo.fullScreen = fullScreen;
    wo.vsync = !noVsync;
    if (!window.Open(wo)) {
      std::cerr << "linegame: cannot open a window: " << window.Error() << "\n"
                << "Run without a display with --headless (add --screenshot-at S=FILE for pictures).\n";
      return 1;
    }
    setup.renderer = app::RendererKind::Window;
  }
  // Declared before Install, so that a failed set-up is shut down as well. Locals are destroyed in
  // reverse order: the display is taken away first, then the game shuts down, and the window goes
  // last.
  ShutdownAtExit shutdown;
  if (!app::GameSetup::Install(setup, &window)) return 1;
  DisplayOfWindow display(headless ? nullptr : &window);
  // Tells the stored settings which display values the command line gave. Either --width or
  // --height alone counts as a given size.
  Veltor::NewUI::StoredSettings::Apply(
      {cli.count("--width") + cli.count("--height") > 0, cli.count("--fullscreen") > 0});
  if (!sceneChosen && !engine::SceneManager::Source()->Exists(scene)) {
    engine::Log::WarningF("The menu scene \"{}\" is not there; starting the demo scene", scene);
    scene = "Demo";
  }

  app::TapRecorder recorder;
  app::TapReplayer replayer;
  // Started after the fallback to the demo scene, so the record names the scene that is really
  // run.
  if (!record.empty()) recorder.Start(scene);
  if (!replay.empty()) {
    // Read before the run starts, so an unusable record ends the program instead of giving a run
    // without taps.
    auto log = app::TapLog::Read(replay);
    if (!log) return 1;
    replayer.Start(*log);
  }

  app::RunOptions run;
  run.scene = scene;
  run.frames = frames;
  run.seconds = seconds;
  // Milliseconds to seconds: the default of 1000/60 ms becomes 1/60 s.
  run.frameSeconds = frameMs / 1000.0;
  run.throughLoader = true;
  for (double t : taps) run.inputs.push_back({t, app::ScriptedInput::Kind::Tap});
  for (double t : focusLosses) run.inputs.push_back({t, app::ScriptedInput::Kind::FocusLost});
  for (double t : focusGains) run.inputs.push_back({t, app::ScriptedInput::Kind::FocusGained});
  std::string uiError;
  // Needs `run.inputs`, to which it appends after the taps and focus changes. Returning here is
  // already covered by the shutdown guard.
  if (!app::UiScript::Parse(clickSteps, keySteps, typeSteps, run.inputs, uiError, composeSteps)) {
    std::cerr << uiError << "\n";
    return 2;
  }
  run.reviveAt = revivals;
  // A run in a window goes on after the line wins or dies; only a headless one ends by itself.
  run.autoStop = headless;
  // The shots are taken in afterFrame, not by the runner, so it is given their times to know that
  // something is still scripted.
  for (const Shot& s : shots) run.scriptedAt.push_back(s.seconds);
  // Replayed taps are not in `run.inputs`, so the runner has to ask for them. The captured
  // reference is good because `replayer` outlives the run.
  if (!replay.empty()) run.scriptPending = [&replayer] { return replayer.Remaining() > 0; };
  using Clock = std::chrono::steady_clock;
  auto ms = [](Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
  };
  app::FrameStats stats;
  Clock::time_point frameStart = Clock::now();
  // The backend's draw-call counter at the start of the frame. The difference at the end is the
  // frame's own count: 1200 before and 1350 after give 150.
  long long drawCalls0 = 0;
  run.beforeFrame = [&] {
    // Taken before the events are polled, so handling them counts as CPU time of the frame.
    frameStart = Clock::now();
    if (const engine::RenderBackend* b = engine::Renderer::Backend()) drawCalls0 = b->Stats().drawCalls;
    if (!headless) window.PollEvents();
  };
  if (!headless) {
    app::StatsOverlay::Install();
    // Shared, because the lambda that uses it is called by the runner long after this block has
    // ended.
    auto last = std::make_shared<std::chrono::steady_clock::time_point>(std::chrono::steady_clock::now());
    // The first load's frames are shown by the runner; later frames by afterFrame below.
    run.presentFrame = [&window] { window.SwapBuffers(); };
    // Returns the real seconds since the previous call, and the first call counts from the line
    // above. Headless runs leave this unset and have the fixed frame length.
    run.measureFrame = [last] {
      auto now = std::chrono::steady_clock::now();
      double dt = std::chrono::duration<double>(now - *last).count();
      *last = now;
      return dt;
    };
  }
  size_t nextShot = 0;
  bool shotsWritten = true;
  run.afterFrame = [&] {
    // A loop, since several shots can fall due in one frame: at 60 frames a second, shots at 1.001
    // and 1.010 are both taken near 1.017. The 1e-9 lets a run time that rounding left just below
    // the mark still count. The screenshot call stands before "&& shotsWritten", so one failure
    // does not stop later shots.
    while (nextShot < shots.size() && app::GameRunner::RunTime() + 1e-9 >= shots[nextShot].seconds)
      shotsWritten = app::GameSetup::Screenshot(shots[nextShot++].file) && shotsWritten;
    // Measured after the screenshots, so a frame that saves one shows its cost as CPU time.
    const Clock::time_point cpuEnd = Clock::now();
    // Comes after the screenshots because the back buffer's content is undefined once it has been
    // swapped.
    if (!headless) window.SwapBuffers();
    app::FrameSample sample;
    // The position the sample takes in `stats` if it is added below, counted from 0.
    sample.frame = static_cast<long long>(stats.Samples().size());
    sample.gameTime = app::GameRunner::RunTime();
    sample.cpuMs = ms(frameStart, cpuEnd);
    sample.swapMs = ms(cpuEnd, Clock::now());
    if (const engine::RenderBackend* b = engine::Renderer::Backend())
      sample.drawCalls = b->Stats().drawCalls - drawCalls0;
    // How far the game clock is from the music it follows (none while it follows no music).
    if (const engine::SongClock& clock = engine::SongClock::Instance(); clock.Locked())
      sample.driftMs = clock.LastError() * 1000.0;
    app::StatsOverlay::Show(sample);
    // Samples are kept only on request; otherwise a long session would pile up one per frame.
    if (!statsFile.empty()) stats.Add(sample);
    return true;
  };
  app::RunResult result = app::GameRunner::Run(run);
  // Does not return yet: the requested files are still written, and the last line turns the failed
  // load into status 1.
  if (!result.loaded) std::cerr << "linegame: scene \"" << scene << "\" could not be loaded (see the log)\n";
  // Without --record the recorder is left alone. A failed write returns at once, so the summary,
  // the statistics and the UI dump are not written then.
  if (!record.empty() && !recorder.Stop().Write(record)) return 1;
  replayer.Stop();
  if (!summary.empty()) {
    std::string error;
    if (!app::OutputFile::Write(summary, app::GameRunner::Summary(result).dump(2) + "\n", error)) {
      std::cerr << "linegame: cannot write " << summary << " (" << error << ")\n";
      return 1;
    }
  }
  if (!statsFile.empty()) {
    const app::FrameSummary f = stats.Summarize();
    engine::Logger("Stats").InfoF("{} frames: median {:.2f} ms, p99 {:.2f} ms, worst after the first {:.2f} ms",
                                  f.frames, f.medianMs, f.p99Ms, f.maxAfterFirstMs);
    std::string error;
    if (!stats.Write(statsFile, error)) {
      std::cerr << "linegame: cannot write " << statsFile << " (" << error << ")\n";
      return 1;
    }
  }
  // Reported only now, so that a lost picture does not cost the summary or the statistics.
  if (!shotsWritten) {
    std::cerr << "linegame: a screenshot could not be written (see the log)\n";
    return 1;
  }
  // Lists the live UI elements, so it has to run before the guards shut the game down on return.
  if (!uiDump.empty() && !engine::UiDump::Write(uiDump)) return 1;
  return result.loaded ? 0 : 1;
}
