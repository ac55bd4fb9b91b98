#pragma once
// Making and controlling tweens. Tweens advance once per frame after the Update pass (Install adds that
// system), on game time or, when set, on real time. A tween whose target object is destroyed ends quietly;
// so does one made without a target once the behaviour whose callback made it is destroyed.
//
//   Tween t = Tweens::To([&] { return volume; }, [&](float v) { volume = v; }, 0.0f, 1.5f).SetEase(Ease::Linear);
//   co_await t.WaitForCompletion();
#include <functional>
#include <string_view>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Tweens {
 public:
  // Adds the per-frame system; safe to call again.
  static void Install();

  // A tween of any value from its current value (read when the tween first advances) to `end`.
  // T is float, Vector2, Vector3, Vector4, Color or Quaternion (rotations take the shorter arc).
  template <class T>
  static Tween To(std::type_identity_t<std::function<T()>> getter,
                  std::type_identity_t<std::function<void(const T&)>> setter, T end, float duration);

  // An empty sequence (its own ease is Linear).
  static Sequence NewSequence();
  // Calls `callback` in the first update at which `delay` seconds have passed (real time unless told).
  static Sequence DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = true);

  // Each returns how many tweens it affected.
  static int KillAll(bool complete = false);
  static int Kill(std::string_view id, bool complete = false);
  static int Kill(int id, bool complete = false);
  static int Kill(const Object* target, bool complete = false);
  static int PauseAll();
  static int PlayAll();
  static int Pause(std::string_view id);
  static int Play(std::string_view id);
  static int Complete(std::string_view id);
  // Alive and not complete (paused ones count unless onlyPlaying).
  static bool IsTweening(std::string_view id, bool onlyPlaying = false);
  static bool IsTweening(int id, bool onlyPlaying = false);
  static bool IsTweening(const Object* target, bool onlyPlaying = false);
  static int TotalPlaying();
  static int TotalActive();
  // Drops every tween without callbacks (tests and world resets).
  static void Clear();

  // Advances every tween by these deltas; the installed system calls it with the frame's times.
  static void Update(float scaledDelta, float unscaledDelta);
};

}  // namespace engine
