#pragma once
// The easing, loop and rotation choices of tweens. The numbers are stored in level documents: never renumber.

namespace engine {

enum class Ease : int {
  Unset = 0,
  Linear = 1,
  InSine = 2,
  OutSine = 3,
  InOutSine = 4,
  InQuad = 5,
  OutQuad = 6,
  InOutQuad = 7,
  InCubic = 8,
  OutCubic = 9,
  InOutCubic = 10,
  InQuart = 11,
  OutQuart = 12,
  InOutQuart = 13,
  InQuint = 14,
  OutQuint = 15,
  InOutQuint = 16,
  InExpo = 17,
  OutExpo = 18,
  InOutExpo = 19,
  InCirc = 20,
  OutCirc = 21,
  InOutCirc = 22,
  InElastic = 23,
  OutElastic = 24,
  InOutElastic = 25,
  InBack = 26,
  OutBack = 27,
  InOutBack = 28,
  InBounce = 29,
  OutBounce = 30,
  InOutBounce = 31,
  Flash = 32,
  InFlash = 33,
  OutFlash = 34,
  InOutFlash = 35,
  // Always 1: used for things that must sit at their end value.
  InternalZero = 36,
};

enum class LoopType : int { Restart = 0, Yoyo = 1, Incremental = 2 };

// How a rotation towards Euler angles travels.
//   Fast: each angle the shorter way round.   FastBeyond360: exactly the difference given.
//   WorldAxisAdd / LocalAxisAdd: the value is added as a turn about world / own axes.
enum class RotateMode : int { Fast = 0, FastBeyond360 = 1, WorldAxisAdd = 2, LocalAxisAdd = 3 };

}  // namespace engine
