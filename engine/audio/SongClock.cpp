#include "engine/audio/SongClock.h"

#include <algorithm>
#include <cmath>

#include "AudioDevice.h"
#include "engine/core/Time.h"

namespace engine {

SongClock& SongClock::Instance() {
  static SongClock clock;
  return clock;
}

void SongClock::Follow(AudioSource* music) {
  if (music == nullptr) {
    Release();
    return;
  }
  Instance().SetSource(music);
  Time::SetClockSource([](double realDelta) { return Instance().Advance(realDelta); });
}

void SongClock::Release() {
  Instance().SetSource(nullptr);
  Time::ResetClockSource();
}

void SongClock::SetSource(AudioSource* music) {
  source_ = music;
  anchored_ = false;
  lastError_ = 0;
}

double SongClock::Target(AudioSource& music, double realDelta) const {
  const double position = music.TimePrecise();
  AudioDevice& device = AudioDevice::Get();
  if (device.Kind() != AudioBackendKind::Offline) return position;
  // The offline device mixes this frame right after the clock is read: the position it will
  // reach is known exactly.
  const auto& clip = music.Clip();
  const double length = clip->Frequency() > 0 ? static_cast<double>(clip->Samples()) / clip->Frequency() : 0.0;
  // A stepped report is known only as far as the mix it came from: run it on at its measured rate.
  const double next = device.PositionStep() > 0 ? position + realDelta * music.Pitch() * (1 + music.ClockDrift())
                                                : position + static_cast<double>(device.FramesFor(realDelta)) /
                                                                 device.Frequency() * music.Pitch();
  if (music.Loop() && length > 0) return std::fmod(next, length);
  return std::min(next, length);
}

double SongClock::Advance(double realDelta) {
  realDelta = std::max(realDelta, 0.0);
  AudioSource* music = source_.Get();
  double delta = realDelta;
  if (music == nullptr || !music->Clip() || !music->IsPlaying() || music->IsScheduled()) {
    anchored_ = false;
    lastError_ = 0;
  } else {
    const double nominal = realDelta * music->Pitch() * (1 + music->ClockDrift());
    const double target = Target(*music, realDelta);
    const double error = (target + anchor_) - (clock_ + nominal);
    if (!anchored_ || std::fabs(error) > kSnapThreshold) {
      delta = nominal;
      anchor_ = clock_ + nominal - target;
      lastError_ = anchored_ ? error : 0.0;
      anchored_ = true;
    } else {
      // Within the dead band the gap is the positions' rounding: game time keeps the frame's own
      // length, so runs on an exact device stay what they were without the clock.
      const double beyond = std::max(std::fabs(error) - kDeadBand, 0.0);
      delta = std::max(nominal + std::copysign(beyond, error) * kCorrection, 0.0);
      lastError_ = error;
    }
  }
  // The frame clock caps long frames; keep counting what it really advances by.
  delta = std::min(delta, static_cast<double>(Time::MaximumDeltaTime()));
  clock_ += delta;
  return delta;
}

}  // namespace engine
