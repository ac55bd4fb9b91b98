/*
 * Turns a time within a duration into an eased progress value, and maps eases to and from names
 * and numbers. Evaluate picks the formula by ease: short curves are worked out in place, while the
 * bounce, elastic and flash families go to the helpers above it. Nothing is kept between calls, so
 * a result depends on the arguments alone. Time is not clamped here and must lie between 0 and the
 * duration; past it, the circular curves would take the square root of a negative number.
 */
#include "engine/tween/Easing.h"

#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

float OutBounce(float time, float duration) {
  if ((time /= duration) < 1.0f / 2.75f) return 7.5625f * time * time;
  if (time < 2.0f / 2.75f) {
    time -= 1.5f / 2.75f;
    return 7.5625f * time * time + 0.75f;
  }
  if (time < 2.5f / 2.75f) {
    time -= 2.25f / 2.75f;
    return 7.5625f * time * time + 0.9375f;
  }
  time -= 2.625f / 2.75f;
  return 7.5625f * time * time + 0.984375f;
}
// OutBounce played backwards and turned upside down, so the two always mirror each other.
float InBounce(float time, float duration) {
  return 1.0f - OutBounce(duration - time, duration);
}

// Flashes: `count` legs over the duration, alternating direction; `power` damps (> 0) or builds up (< 0) the
// later legs.
struct FlashStep {
  int index;  // 1-based leg
  float legDuration;
  float dir;
  float local;  // time within the leg, signed by direction
};

// Finds the leg that holds `time` and the position in it. Odd legs run from 0 up to legDuration,
// even legs from legDuration back to 0. With duration 1 and count 4, time 0.375 gives leg 2, and
// local is (0.375 - 0.25 - 0.25) * -1 = 0.125, half way back.
FlashStep Leg(float time, float duration, float count) {
  FlashStep s;
  // At time 0 this gives leg 0, which counts as a backward leg; the two shifts below cancel out
  // and local is still 0.
  s.index = static_cast<int>(std::ceil(time / duration * count));
  s.legDuration = duration / count;
  time -= s.legDuration * static_cast<float>(s.index - 1);
  s.dir = s.index % 2 != 0 ? 1.0f : -1.0f;
  if (s.dir < 0) time -= s.legDuration;
  s.local = time * s.dir;
  return s;
}

// Scales a leg's value by its place in the count. A power of 0 leaves `res` as it is, 1 or -1 uses
// the weighted value in full, and fractions blend the two. With count 4 and power 1, leg 1 is
// weighted as leg 2, so both sides of the first peak give 1 * (4 - 2) / 4 = 0.5 and the curve does
// not jump there.
float WeightFlash(float count, float power, int index, float dir, float res) {
  float eased = 0;
  float decimals = 0;
  // Use the previous leg for odd counts so the way back is not cut short.
  if (dir > 0 && static_cast<int>(count) % 2 == 0)
    index++;
  else if (dir < 0 && static_cast<int>(count) % 2 != 0)
    index++;
  if (power > 0) {
    // The added part lets an odd count still end at 1 when damped: with count 3 and power 1, leg 3
    // has eased 0 and decimals 1 * 3 / 3 = 1. For a whole even count it is 0.
    float whole = std::trunc(count);
    decimals = count - whole;
    if (std::fmod(whole, 2.0f) > 0) decimals = 1 - decimals;
    decimals = decimals * static_cast<float>(index) / count;
    eased = res * (count - static_cast<float>(index)) / count;
  } else if (power < 0) {
    power = -power;
    eased = res * static_cast<float>(index) / count;
  }
  res += (eased - res) * power + decimals;
  // Only the upper side is capped; a value below 0 passes through.
  return res > 1 ? 1 : res;
}

// Shapes the 0 to 1 position within the leg first and weights it afterwards, so every shape is
// damped in the same way. Backward legs need no case of their own because Leg already counts them
// down.
float Flash(float time, float duration, float count, float power, int shape) {
  FlashStep s = Leg(time, duration, count);
  float t = s.local / s.legDuration;
  float res;
  switch (shape) {
    case 0:  // linear legs
      res = t;
      break;
    case 1:  // in-quad legs
      res = t * t;
      break;
    case 2:  // out-quad legs
      res = -t * (t - 2);
      break;
    default: {  // in-out-quad legs
      float u = s.local / (s.legDuration * 0.5f);
      if (u < 1) {
        res = 0.5f * u * u;
      } else {
        u -= 1;
        res = -0.5f * (u * (u - 2) - 1);
      }
    }
  }
  return WeightFlash(count, power, s.index, s.dir, res);
}

// A sine wave under an exponential envelope; kind 0 grows towards the end, 1 dies away from the
// start, and 2 does both, each in half the time. The exponential never reaches 0, so both ends are
// returned exactly instead of being computed.
float Elastic(float time, float duration, float amplitude, float period, int kind) {
  if (time == 0) return 0;
  if (kind == 2) {
    // Dividing by half the duration makes time run from 0 to 2, with the halves meeting at 1.
    if ((time /= duration * 0.5f) == 2) return 1;
    if (period == 0) period = duration * (0.3f * 1.5f);
  } else {
    if ((time /= duration) == 1) return 1;
    if (period == 0) period = duration * 0.3f;
  }
  // Phase shift that makes the wave hit its end value: amplitude * sin(s * 2 pi / period) comes to
  // 1. An amplitude below 1 could not reach 1, so it is raised to 1, where the arcsine is a
  // quarter turn and s is period / 4.
  float s;
  if (amplitude < 1) {
    amplitude = 1;
    s = period / 4;
  } else {
    s = period / kTwoPi * std::asin(1 / amplitude);
  }
  if (kind == 0) {
    time -= 1;
    return -(amplitude * std::pow(2.0f, 10 * time) * std::sin((time * duration - s) * kTwoPi / period));
  }
  if (kind == 1) return amplitude * std::pow(2.0f, -10 * time) * std::sin((time * duration - s) * kTwoPi / period) + 1;
  if (time < 1) {
    time -= 1;
    return -0.5f * (amplitude * std::pow(2.0f, 10 * time) * std::sin((time * duration - s) * kTwoPi / period));
  }
  time -= 1;
  return amplitude * std::pow(2.0f, -10 * time) * std::sin((time * duration - s) * kTwoPi / period) * 0.5f + 1;
}

// Indexed by the number of the Ease, so the order must follow the enum and a new ease needs an
// entry here as well. The last name is spelled differently from its enumerator, and FromName
// matches the spelling given here.
constexpr std::array<std::string_view, 37> kNames = {
    "Unset",      "Linear",       "InSine",     "OutSine",    "InOutSine",    "InQuad",     "OutQuad",   "InOutQuad",
    "InCubic",    "OutCubic",     "InOutCubic", "InQuart",    "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",
    "InOutQuint", "InExpo",       "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InElastic",
    "OutElastic", "InOutElastic", "InBack",     "OutBack",    "InOutBack",    "InBounce",   "OutBounce", "InOutBounce",
    "Flash",      "InFlash",      "OutFlash",   "InOutFlash", "INTERNAL_Zero"};

}  // namespace

float Easing::Evaluate(Ease ease, float time, float duration, float overshoot, float period) {
  // Tested before the switch because nearly every case divides by the duration; a tween of no
  // length is at its end at once.
  if (duration <= 0) return 1;
  switch (ease) {
    case Ease::Linear:
      return time / duration;
    case Ease::InSine:
      return -std::cos(time / duration * kHalfPi) + 1;
    case Ease::OutSine:
      return std::sin(time / duration * kHalfPi);
    case Ease::InOutSine:
      return -0.5f * (std::cos(kPi * time / duration) - 1);
    case Ease::InQuad:
      time /= duration;
      return time * time;
    case Ease::InOutQuad:
      // The in-out cases scale time to 0..2 and use one formula per half. Both give 0.5 at time 1,
      // so the halves join without a step.
      if ((time /= duration * 0.5f) < 1) return 0.5f * time * time;
      time -= 1;
      return -0.5f * (time * (time - 2) - 1);
    case Ease::InCubic:
      time /= duration;
      return time * time * time;
    case Ease::OutCubic:
      time = time / duration - 1;
      return time * time * time + 1;
    case Ease::InOutCubic:
      if ((time /= duration * 0.5f) < 1) return 0.5f * time * time * time;
      time -= 2;
      return 0.5f * (time * time * time + 2);
    case Ease::InQuart:
      time /= duration;
      return time * time * time * time;
    case Ease::OutQuart:
      // Out curves shift time to -1..0 and reuse the in power. An even power loses the sign, hence
      // the negation here; odd powers such as OutCubic keep it and just add 1.
      time = time / duration - 1;
      return -(time * time * time * time - 1);
    case Ease::InOutQuart:
      if ((time /= duration * 0.5f) < 1) return 0.5f * time * time * time * time;
      time -= 2;
      return -0.5f * (time * time * time * time - 2);
    case Ease::InQuint:
      time /= duration;
      return time * time * time * time * time;
    case Ease::OutQuint:
      time = time / duration - 1;
      return time * time * time * time * time + 1;
    case Ease::InOutQuint:
      if ((time /= duration * 0.5f) < 1) return 0.5f * time * time * time * time * time;
      time -= 2;
      return 0.5f * (time * time * time * time * time + 2);
    case Ease::InExpo:
      // The power alone would start at 2^-10, about 0.001, so the start is set to exactly 0.
      // OutExpo does the same for its end.
      return time == 0 ? 0 : std::pow(2.0f, 10 * (time / duration - 1));
    case Ease::OutExpo:
      return time == duration ? 1 : -std::pow(2.0f, -10 * time / duration) + 1;
    case Ease::InOutExpo:
      if (time == 0) return 0;
      if (time == duration) return 1;
      if ((time /= duration * 0.5f) < 1) return 0.5f * std::pow(2.0f, 10 * (time - 1));
      time -= 1;
      return 0.5f * (-std::pow(2.0f, -10 * time) + 2);
    case Ease::InCirc:
      time /= duration;
      return -(std::sqrt(1 - time * time) - 1);
    case Ease::OutCirc:
      time = time / duration - 1;
      return std::sqrt(1 - time * time);
    case Ease::InOutCirc:
      if ((time /= duration * 0.5f) < 1) return -0.5f * (std::sqrt(1 - time * time) - 1);
      time -= 2;
      return 0.5f * (std::sqrt(1 - time * time) + 1);
    case Ease::InElastic:
      return Elastic(time, duration, overshoot, period, 0);
    case Ease::OutElastic:
      return Elastic(time, duration, overshoot, period, 1);
    case Ease::InOutElastic:
      return Elastic(time, duration, overshoot, period, 2);
    case Ease::InBack:
      time /= duration;
      // Dips below 0 before rising: with the default overshoot, half way gives 0.25 * (2.70158 *
      // 0.5 - 1.70158), about -0.088.
      return time * time * ((overshoot + 1) * time - overshoot);
    case Ease::OutBack:
      time = time / duration - 1;
      return time * time * ((overshoot + 1) * time + overshoot) + 1;
    case Ease::InOutBack: {
      // Each half covers only half the distance, so the overshoot is enlarged to keep the swing
      // noticeable.
      float o = overshoot * 1.525f;
      if ((time /= duration * 0.5f) < 1) return 0.5f * (time * time * ((o + 1) * time - o));
      time -= 2;
      return 0.5f * (time * time * ((o + 1) * time + o) + 2);
    }
    case Ease::InBounce:
      return InBounce(time, duration);
    case Ease::OutBounce:
      return OutBounce(time, duration);
    case Ease::InOutBounce:
      // Each half plays a whole bounce at double speed and half height; the second starts at 0.5.
      if (time < duration * 0.5f) return InBounce(time * 2, duration) * 0.5f;
      return OutBounce(time * 2 - duration, duration) * 0.5f + 0.5f;
    case Ease::Flash:
      return Flash(time, duration, overshoot, period, 0);
    case Ease::InFlash:
      return Flash(time, duration, overshoot, period, 1);
    case Ease::OutFlash:
      return Flash(time, duration, overshoot, period, 2);
    case Ease::InOutFlash:
      return Flash(time, duration, overshoot, period, 3);
    case Ease::InternalZero:
      return 1;
    case Ease::Unset:
    case Ease::OutQuad:
    default:
      // Same as 1 - (1 - t)^2: half way gives -0.5 * -1.5 = 0.75.
      time /= duration;
      return -time * (time - 2);
  }
}

std::string_view Easing::Name(Ease ease) {
  int n = static_cast<int>(ease);
  // Negative and too large numbers are both caught before indexing and read as "Unset".
  return n >= 0 && n < static_cast<int>(kNames.size()) ? kNames[n] : kNames[0];
}

// Exact, case-sensitive match by linear search.
Ease Easing::FromName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Ease>(i);
  return Ease::Unset;
}

// Checks the range before the cast, so a number from stored data cannot become an Ease without a
// name.
Ease Easing::FromNumber(int number) {
  return number >= 0 && number < static_cast<int>(kNames.size()) ? static_cast<Ease>(number) : Ease::Unset;
}

}  // namespace engine
