// The level menu on the GL backend at 1280x720 (under SDL's offscreen driver without a display:
// Mesa's software rasteriser), every frame ended with glFinish so its time is the whole frame.
//   MenuSceneLoad: loading "NewLevelMenuTest" up to its first drawn frame (the first iteration
//                  also reads the pictures; later ones find them cached).
//   PageTurn:      one page turn, from the click to the end of the cross-fade of pictures, colours
//                  and music (fade out, the next piece, fade in); per-frame times of every turn.
// Goals: the load under 100 ms, no page-turn frame over 16 ms.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "music/AudioPlayer.h"
#include "ui/menu/GameMainUIController.h"
#include "ui/menu/LevelCoverImage.h"

namespace {

using Clock = std::chrono::steady_clock;
using Veltor::AudioPlayer;
using Veltor::NewUI::GameMainUIController;
using Veltor::NewUI::LevelCoverImage;

constexpr double kFrame = 1.0 / 60;

double Frame() {
  const auto t0 = Clock::now();
  engine::FrameLoop::RunFrame(kFrame);
  glFinish();
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

void Report(benchmark::State& state, std::vector<double> ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, static_cast<size_t>(ms.size() * 0.99))];
  state.counters["max_ms"] = ms.back();
  state.counters["frames"] = static_cast<double>(ms.size());
  state.counters["over_16ms"] =
      static_cast<double>(std::count_if(ms.begin(), ms.end(), [](double v) { return v > 16; }));
}

// load_ms: the scene read and built; start_ms: its first frame (the menu's start-up, its pictures
// and the first drawing), both without the GL wait of other frames' work.
void BM_MenuSceneLoad(benchmark::State& state) {
  std::vector<double> load, start;
  double first = -1;
  for (auto _ : state) {
    engine::FrameLoop::ResetWorld();
    GameMainUIController::CurrentIndex = 0;
    glFinish();
    const auto t0 = Clock::now();
    engine::SceneManager::LoadScene("NewLevelMenuTest");
    const auto t1 = Clock::now();
    engine::FrameLoop::RunFrame(kFrame);
    glFinish();
    const auto t2 = Clock::now();
    if (!GameMainUIController::Instance()) state.SkipWithError("the menu did not start");
    load.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    start.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    if (first < 0) first = load.back() + start.back();
  }
  std::sort(load.begin(), load.end());
  std::sort(start.begin(), start.end());
  state.counters["load_median_ms"] = load[load.size() / 2];
  state.counters["load_max_ms"] = load.back();
  state.counters["start_median_ms"] = start[start.size() / 2];
  state.counters["first_total_ms"] = first;
}

bool TurnDone(AudioPlayer* player, const engine::AudioSource* source) {
  for (const char* pool : {"Cover", "BG"})
    for (const auto& layer : LevelCoverImage::Images[pool])
      if (!layer->TweenCompleted) return false;
  return player->CurrentState() == AudioPlayer::PlaybackState::Playing && source && source->Volume() >= 0.999f;
}

void BM_PageTurn(benchmark::State& state) {
  engine::FrameLoop::ResetWorld();
  GameMainUIController::CurrentIndex = 0;
  engine::SceneManager::LoadScene("NewLevelMenuTest");
  GameMainUIController* menu = nullptr;
  AudioPlayer* player = nullptr;
  for (int i = 0; i < 600; ++i) {
    Frame();
    menu = GameMainUIController::Instance();
    player = AudioPlayer::Instance();
    if (menu && player->CurrentState() == AudioPlayer::PlaybackState::Playing) break;
  }
  const auto* source = player->GetGameObject()->GetComponent<engine::AudioSource>();
  // Every piece decoded once, so that a turn measures the menu and not the first read of a file.
  for (int i = 0; i < 3; ++i) {
    menu->PageDown();
    for (int f = 0; f < 600 && !TurnDone(player, source); ++f) Frame();
  }
  for (int i = 0; i < 3; ++i) {
    menu->PageUp();
    for (int f = 0; f < 600 && !TurnDone(player, source); ++f) Frame();
  }
  std::vector<double> ms;
  bool forward = true;
  for (auto _ : state) {
    const int at = GameMainUIController::CurrentIndex;
    // Between the first and the third level: every turn has pictures and music on both sides.
    if (at >= 2) forward = false;
    if (at <= 0) forward = true;
    const auto t0 = Clock::now();
    forward ? menu->PageDown() : menu->PageUp();
    const double click = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    ms.push_back(click + Frame());
    for (int f = 0; f < 600 && !TurnDone(player, source); ++f) ms.push_back(Frame());
  }
  Report(state, ms);
  engine::FrameLoop::ResetWorld();
}

// A scene with only a camera: what every frame costs before the menu draws anything.
void BM_EmptyFrame(benchmark::State& state) {
  engine::FrameLoop::ResetWorld();
  engine::SceneManager::CreateScene("Empty");
  engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  for (int i = 0; i < 10; ++i) Frame();
  std::vector<double> ms;
  for (auto _ : state) ms.push_back(Frame());
  Report(state, ms);
  engine::FrameLoop::ResetWorld();
}

// The menu standing still, for comparison with the page turn.
void BM_StillFrame(benchmark::State& state) {
  engine::FrameLoop::ResetWorld();
  GameMainUIController::CurrentIndex = 0;
  engine::SceneManager::LoadScene("NewLevelMenuTest");
  for (int i = 0; i < 120; ++i) Frame();
  std::vector<double> ms;
  for (auto _ : state) ms.push_back(Frame());
  Report(state, ms);
  engine::FrameLoop::ResetWorld();
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetConsoleEnabled(false);
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  char dir[] = "/tmp/menu-bench-XXXXXX";
  if (!mkdtemp(dir)) return 1;
  engine::Prefs::Open(std::string(dir) + "/prefs.db");
  app::SetupOptions options;
  options.headless = true;
  options.renderer = app::RendererKind::Offscreen;
  if (!app::GameSetup::Install(options)) {
    std::fprintf(stderr, "menu_bench: no offscreen GL context\n");
    return 1;
  }
  benchmark::RegisterBenchmark("MenuSceneLoad/1280x720", BM_MenuSceneLoad)
      ->Iterations(20)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("EmptyFrame/1280x720", BM_EmptyFrame)->Iterations(120)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("StillFrame/1280x720", BM_StillFrame)->Iterations(120)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("PageTurn/1280x720", BM_PageTurn)->Iterations(20)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  app::GameSetup::Shutdown();
  engine::Prefs::Close();
  std::filesystem::remove_all(dir);
  return 0;
}
