/*
 * Keeps the frame clock in one shared state that the frame loop advances and other code reads.
 * BeginFrame passes the real duration through the clock source, the cap and the time scale, in
 * that order, to get the game step. Between EnterFixedStep and LeaveFixedStep, DeltaTime and
 * GameTime answer with the fixed values, so callers need not know which kind of update they run
 * in.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"

namespace engine {
namespace {
const Logger kLog("Time");

struct TimeState {
  float delta = 0;
  float unscaledDelta = 0;
  float smoothDelta = 0;
  float fixedDelta = 0.02f;
  float maxDelta = 0.3333333f;
  float scale = 1;
  double gameTime = 0;
  double fixedTime = 0;
  double unscaledTime = 0;
  long long frames = 0;
  bool inFixed = false;
  // Empty means the game clock follows the real duration.
  Time::ClockSource clock;
};

TimeState& S() {
  static TimeState s;
  return s;
}

// Taken during static initialization from a clock that never steps back, so changes to the system
// time do not affect RealtimeSinceStartup.
const auto processStart = std::chrono::steady_clock::now();

}  // namespace

float Time::DeltaTime() {
  return S().inFixed ? S().fixedDelta : S().delta;
}
float Time::UnscaledDeltaTime() {
  return S().unscaledDelta;
}
float Time::SmoothDeltaTime() {
  return S().smoothDelta;
}
float Time::FixedDeltaTime() {
  return S().fixedDelta;
}
void Time::SetFixedDeltaTime(float step) {
  if (step <= 0) {
    kLog.ErrorF("the fixed step must be positive; got {}", step);
    return;
  }
  S().fixedDelta = step;
}
float Time::MaximumDeltaTime() {
  return S().maxDelta;
}
void Time::SetMaximumDeltaTime(float cap) {
  // The floor keeps the cap above zero, or game time could stop for good.
  S().maxDelta = std::max(cap, 0.0001f);
}
float Time::TimeScale() {
  return S().scale;
}
void Time::SetTimeScale(float scale) {
  if (scale < 0) {
    kLog.ErrorF("Time scale can't be negative; got {}", scale);
    return;
  }
  S().scale = scale;
}
double Time::GameTime() {
  return S().inFixed ? S().fixedTime : S().gameTime;
}
double Time::FixedTime() {
  return S().fixedTime;
}
double Time::UnscaledTime() {
  return S().unscaledTime;
}
double Time::RealtimeSinceStartup() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - processStart).count();
}
long long Time::FrameCount() {
  return S().frames;
}
bool Time::InFixedStep() {
  return S().inFixed;
}

void Time::SetClockSource(ClockSource source) {
  S().clock = std::move(source);
}
void Time::ResetClockSource() {
  S().clock = nullptr;
}

void Time::BeginFrame(double realDelta) {
  TimeState& s = S();
  realDelta = std::max(realDelta, 0.0);
  double clockDelta = s.clock ? std::max(s.clock(realDelta), 0.0) : realDelta;
  // The cap comes before the scale: a 0.5 s frame is cut to 0.3333 s and, at scale 0.5, advances
  // the game by 0.1667 s. Unscaled time still gains the full 0.5 s.
  double capped = std::min(clockDelta, static_cast<double>(s.maxDelta));
  s.unscaledDelta = static_cast<float>(realDelta);
  s.unscaledTime += realDelta;
  // Game time adds the exact double step: summing float deltas drifts over a long level.
  double scaled = capped * s.scale;
  s.delta = static_cast<float>(scaled);
  s.gameTime += scaled;
  // The first frame seeds the average, later ones move it a fifth of the way.
  s.smoothDelta = s.frames == 0 ? s.delta : s.smoothDelta + (s.delta - s.smoothDelta) * 0.2f;
  s.frames++;
}

void Time::EnterFixedStep(double fixedTime) {
  S().fixedTime = fixedTime;
  S().inFixed = true;
}
void Time::LeaveFixedStep() {
  S().inFixed = false;
}

// Only the fixed step survives a reset; the scale, the cap, the counters and the clock source
// return to their defaults.
void Time::Reset() {
  ClockSource clock = std::move(S().clock);
  float fixed = S().fixedDelta;
  S() = TimeState{};
  S().fixedDelta = fixed;
  S().clock = nullptr;
  (void)clock;
}

}  // namespace engine
