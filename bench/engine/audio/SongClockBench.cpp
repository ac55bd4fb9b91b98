// How closely the song clock keeps game time on the music: a 3-minute piece on the offline
// device, frames of random length between 8 and 40 ms; reports the largest gap seen between
// game time (since the music started) and the music's position, read in the same frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SongClock.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace {

using namespace engine;

constexpr int kRate = 44100;
constexpr double kSongSeconds = 180.0;

std::shared_ptr<AudioClip> Song() {
  static std::shared_ptr<AudioClip> clip = [] {
    const int frames = static_cast<int>(kSongSeconds * kRate);
    auto c = AudioClip::Create("song", frames, 1, kRate);
    std::vector<float> data(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) data[static_cast<size_t>(i)] = static_cast<float>(0.3 * std::sin(0.0627 * i));
    c->SetData(data, 0);
    return c;
  }();
  return clip;
}

void BM_SongClockFollowsMusic(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  double worst = 0;
  double frames = 0;
  uint32_t seed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    FrameLoop::ResetWorld();
    Audio::Install(AudioBackendKind::Offline);
    SceneManager::CreateScene("Bench");
    auto* music = GameObject::Create("Music")->AddComponent<AudioSource>();
    music->SetClip(Song());
    SongClock::Follow(music);
    std::mt19937 rng(seed++);
    std::uniform_real_distribution<double> frame(0.008, 0.040);
    for (int i = 0; i < 20; ++i) FrameLoop::RunFrame(frame(rng));
    state.ResumeTiming();

    music->Play();
    const double start = Time::GameTime();
    while (true) {
      FrameLoop::RunFrame(frame(rng));
      if (!music->IsPlaying()) break;
      worst = std::max(worst, std::fabs((Time::GameTime() - start) - music->TimePrecise()));
      frames += 1;
    }
    SongClock::Release();
  }
  state.counters["max_error_ms"] = worst * 1000.0;
  state.counters["frames_per_run"] = frames / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SongClockFollowsMusic)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
