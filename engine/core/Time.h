#pragma once
// Frame timing. Game time is scaled by the time scale and capped per frame; real time is not.
#include <functional>

namespace engine {

class Time {
 public:
  // Scaled duration of this frame (the fixed step while fixed updates run).
  static float DeltaTime();
  static float UnscaledDeltaTime();
  // Frame duration smoothed over recent frames (scaled).
  static float SmoothDeltaTime();
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float step);
  static float MaximumDeltaTime();
  static void SetMaximumDeltaTime(float cap);
  static float TimeScale();
  // 0 freezes game time (not real time); negative values are refused.
  static void SetTimeScale(float scale);

  // Game time at the start of this frame (the fixed time inside fixed updates).
  static double GameTime();
  static double FixedTime();
  static double UnscaledTime();
  static double RealtimeSinceStartup();
  static long long FrameCount();
  static bool InFixedStep();

  // The clock source turns a frame's real duration into the duration the game clock advances by
  // before scaling; the default is the identity. The audio module ties it to the music.
  using ClockSource = std::function<double(double realDelta)>;
  static void SetClockSource(ClockSource source);
  static void ResetClockSource();

 private:
  friend class FrameLoop;
  static void BeginFrame(double realDelta);
  static void EnterFixedStep(double fixedTime);
  static void LeaveFixedStep();
  static void Reset();
};

}  // namespace engine
