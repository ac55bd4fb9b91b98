#pragma once
// Ties the frame clock to the music. While the designated source plays, every frame's game-clock
// delta (before the time scale) is chosen so that game time runs with the music's position:
//
//   target  = the music position this frame will show: on the offline device the position after
//             the frame's mix (known exactly beforehand), on the live device the smoothed heard
//             position now;
//   nominal = realDelta x pitch x the device's measured clock rate;
//   error   = (target + anchor) - (clock + nominal), where clock sums the deltas handed out;
//   delta   = max(0, nominal + (error beyond a 0.25 ms dead band) x correction)
//             (drift is corrected gradually; the band keeps rounding from touching the frame length)
//
// When the music starts, resumes, wraps a loop, or jumps (a seek) so that |error| exceeds the snap
// threshold (0.1 s), the clock re-anchors instead: that frame gets the nominal delta and the anchor
// is set afresh, so game time never runs backwards and never leaps with a seek. While the source
// is paused, stopped, waiting for a scheduled start or gone, the clock runs on real time.
//
// Time::ResetClockSource (and FrameLoop::ResetWorld) detach it; call Follow again afterwards.
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"

namespace engine {

class SongClock {
 public:
  static constexpr double kSnapThreshold = 0.1;
  static constexpr double kCorrection = 0.25;
  static constexpr double kDeadBand = 0.25e-3;

  // Follows `music` (installing the clock with Time::SetClockSource); none releases the clock.
  static void Follow(AudioSource* music);
  static void Release();
  static SongClock& Instance();

  // The clock-source function: the game-clock delta for a frame of `realDelta` seconds.
  double Advance(double realDelta);
  void SetSource(AudioSource* music);
  AudioSource* Source() const { return source_.Get(); }
  // Whether the last frame followed the music (it was playing).
  bool Locked() const { return anchored_; }
  // The music position the clock stood for at the last frame (valid while locked).
  double MusicTime() const { return clock_ - anchor_; }
  // The last frame's measured gap between the clock and the music, seconds (positive: the music
  // was ahead); 0 while not locked.
  double LastError() const { return lastError_; }
  // How much faster than the system clock the followed music plays, as measured (0.005: 0.5 %).
  double DeviceDrift() const { return source_ ? source_->ClockDrift() : 0.0; }

 private:
  double Target(AudioSource& music, double realDelta) const;

  Ref<AudioSource> source_;
  bool anchored_ = false;
  double clock_ = 0;
  double anchor_ = 0;
  double lastError_ = 0;
};

}  // namespace engine
