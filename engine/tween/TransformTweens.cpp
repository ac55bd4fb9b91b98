/*
 * Builds tweens that read and write a transform through a pair of lambdas. The public methods
 * check the transform, choose world or local space and hand the lambdas to Make, which creates the
 * value tween, sets its target and registers it with the TweenManager. Single axes, Euler turns
 * and jumps share the helpers Axis, EulerTween and JumpSequence. The lambdas hold the raw
 * transform pointer, so setting the target matters: it ties the tween to the object's life.
 */
#include "engine/tween/TransformTweens.h"

#include <cmath>
#include <memory>

#include "TweenManager.h"
#include "ValueTween.h"
#include "engine/core/Log.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// Callers return an empty handle when this is false, before any lambda captures the pointer.
bool Check(Transform* t) {
  if (t) return true;
  Logger("Tweens").Error("Can't tween a missing transform");
  return false;
}

template <class T>
Tween Make(Transform* target, std::function<T()> get, std::function<void(const T&)> set, T end, float duration,
           typename ValueTween<T>::Prepare prepare = nullptr) {
  // A negative duration becomes 0. Target and prepare are set before the manager receives the
  // core, so it never gets a half-built tween.
  auto core = std::make_shared<ValueTween<T>>(std::move(get), std::move(set), end, std::max(duration, 0.0f));
  core->SetTarget(target);
  core->prepare = std::move(prepare);
  TweenManager::Get().Add(core);
  return Tween(core);
}

// Tweens one component of the position. The setter reads the whole position again on each call and
// replaces only its own axis, so tweens on other axes can run at the same time without undoing
// each other.
Tween Axis(Transform* t, int axis, bool local, float end, float duration) {
  if (!Check(t)) return {};
  auto get = [t, axis, local] { return (local ? t->LocalPosition() : t->Position())[axis]; };
  auto set = [t, axis, local](const float& v) {
    Vector3 p = local ? t->LocalPosition() : t->Position();
    p[axis] = v;
    local ? t->SetLocalPosition(p) : t->SetPosition(p);
  };
  return Make<float>(t, get, set, end, duration);
}

// The shorter way round for a change of angle.
float Shortest(float delta) {
  // fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough. A
  // change from 350 to 10 is -340 and becomes 20; exactly 180 or -180 stays as it is.
  delta = std::fmod(delta, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  if (delta < -180.0f) delta += 360.0f;
  return delta;
}

// Either tweens the angles themselves or, in the AxisAdd modes, tweens an amount of turn from zero
// to `euler`. In those modes the space comes from the mode and `local` is not used.
Tween EulerTween(Transform* t, Vector3 euler, float duration, RotateMode mode, bool local) {
  if (!Check(t)) return {};
  if (mode == RotateMode::WorldAxisAdd || mode == RotateMode::LocalAxisAdd) {
    // Turns by the change since the last update, so other changes to the rotation are kept.
    auto last = std::make_shared<Vector3>();
    Space space = mode == RotateMode::WorldAxisAdd ? Space::World : Space::Self;
    // Reading the start value also clears the amount already turned, so the first step is measured
    // from zero. Both lambdas share `last` through the shared_ptr; separate copies would lose
    // track of it.
    auto get = [last] {
      *last = Vector3::Zero();
      return Vector3::Zero();
    };
    auto set = [t, last, space](const Vector3& v) {
      // Values of 30 and then 50 degrees turn the transform by 30 and then by 20.
      Vector3 step = v - *last;
      *last = v;
      t->Rotate(step, space);
    };
    return Make<Vector3>(t, get, set, euler, duration);
  }
  auto get = [t, local] { return local ? t->LocalEulerAngles() : t->EulerAngles(); };
  auto set = [t, local](const Vector3& v) { local ? t->SetLocalEulerAngles(v) : t->SetEulerAngles(v); };
  typename ValueTween<Vector3>::Prepare prepare;
  if (mode == RotateMode::Fast) {
    prepare = [](Vector3& start, Vector3& end) {
      // Works on the start actually read, and the end may leave 0..360: from 350 to 10 the end
      // becomes 370, so the angle rises by 20.
      for (int i = 0; i < 3; ++i) end[i] = start[i] + Shortest(end[i] - start[i]);
    };
  }
  Tween tw = Make<Vector3>(t, get, set, euler, duration, prepare);
  return tw;
}

// Wraps one linear 0 to 1 progress tween in a sequence. The setter works out the whole position
// from that progress, so the sequence's ease bends the hops and the travel together.
Sequence JumpSequence(Transform* t, Vector3 end, float power, int jumps, float duration, bool local) {
  if (!Check(t)) return {};
  jumps = std::max(jumps, 1);
  auto start = std::make_shared<Vector3>();
  // Stores the starting position when the tween reads its start value, not when the jump is
  // created. The setter measures from this point, so it does not build on its own earlier writes.
  auto get = [t, start, local] {
    *start = local ? t->LocalPosition() : t->Position();
    return 0.0f;
  };
  auto set = [t, start, end, power, jumps, local](const float& p) {
    // p is the sequence's eased progress; each hop is an out-quad rise and its time-reverse.
    float legs = p * static_cast<float>(jumps * 2);
    // The minimum keeps p = 1 in the last falling leg instead of opening a new rising one. With 2
    // jumps, p = 0.375 gives legs 1.5, so leg 1 at f 0.5: falling, with hop 0.75 of the power.
    int leg = std::min(static_cast<int>(std::floor(legs)), jumps * 2 - 1);
    float f = legs - static_cast<float>(leg);
    float hop = leg % 2 == 0 ? Easing::Evaluate(Ease::OutQuad, f, 1) : Easing::Evaluate(Ease::OutQuad, 1 - f, 1);
    if (p >= 1.0f) hop = 0;
    Vector3 pos{start->x + (end.x - start->x) * p,
                start->y + (end.y - start->y) * Easing::Evaluate(Ease::OutQuad, p, 1) + power * hop,
                start->z + (end.z - start->z) * p};
    // Lands exactly on `end` without rounding error, and also holds it there if an ease carries p
    // beyond 1.
    if (p >= 1.0f) pos = end;
    local ? t->SetLocalPosition(pos) : t->SetPosition(pos);
  };
  Tween progress = Make<float>(t, get, set, 1.0f, duration);
  // Kept linear because the sequence already applies an ease; a second one here would bend the
  // progress twice.
  progress.SetEase(Ease::Linear);
  Sequence s = Tweens::NewSequence();
  // The sequence gets the target as well, since a tween nested in it cannot be killed through its
  // own handle.
  s.Append(progress).SetTarget(t).SetEase(Ease::OutQuad);
  return s;
}

}  // namespace

Tween TransformTweens::Move(Transform* t, Vector3 end, float duration) {
  if (!Check(t)) return {};
  return Make<Vector3>(
      t, [t] { return t->Position(); }, [t](const Vector3& v) { t->SetPosition(v); }, end, duration);
}
Tween TransformTweens::MoveX(Transform* t, float end, float duration) {
  return Axis(t, 0, false, end, duration);
}
Tween TransformTweens::MoveY(Transform* t, float end, float duration) {
  return Axis(t, 1, false, end, duration);
}
Tween TransformTweens::MoveZ(Transform* t, float end, float duration) {
  return Axis(t, 2, false, end, duration);
}
Tween TransformTweens::LocalMove(Transform* t, Vector3 end, float duration) {
  if (!Check(t)) return {};
  return Make<Vector3>(
      t, [t] { return t->LocalPosition(); }, [t](const Vector3& v) { t->SetLocalPosition(v); }, end, duration);
}
Tween TransformTweens::LocalMoveX(Transform* t, float end, float duration) {
  return Axis(t, 0, true, end, duration);
}
Tween TransformTweens::LocalMoveY(Transform* t, float end, float duration) {
  return Axis(t, 1, true, end, duration);
}
Tween TransformTweens::LocalMoveZ(Transform* t, float end, float duration) {
  return Axis(t, 2, true, end, duration);
}

Tween TransformTweens::Rotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
  return EulerTween(t, euler, duration, mode, false);
}
Tween TransformTweens::LocalRotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
  return EulerTween(t, euler, duration, mode, true);
}
Tween TransformTweens::RotateQuaternion(Transform* t, Quaternion end, float duration) {
  if (!Check(t)) return {};
  return Make<Quaternion>(
      t, [t] { return t->Rotation(); }, [t](const Quaternion& q) { t->SetRotation(q); }, end, duration);
}
Tween TransformTweens::LocalRotateQuaternion(Transform* t, Quaternion end, float duration) {
  if (!Check(t)) return {};
  return Make<Quaternion>(
      t, [t] { return t->LocalRotation(); }, [t](const Quaternion& q) { t->SetLocalRotation(q); }, end, duration);
}

Tween TransformTweens::Scale(Transform* t, Vector3 end, float duration) {
  if (!Check(t)) return {};
  return Make<Vector3>(
      t, [t] { return t->LocalScale(); }, [t](const Vector3& v) { t->SetLocalScale(v); }, end, duration);
}
// Same end value on all three axes; the check for a missing transform happens in the other
// overload.
Tween TransformTweens::Scale(Transform* t, float end, float duration) {
  return Scale(t, Vector3{end, end, end}, duration);
}

Sequence TransformTweens::Jump(Transform* t, Vector3 end, float power, int jumps, float duration) {
  return JumpSequence(t, end, power, jumps, duration, false);
}
Sequence TransformTweens::LocalJump(Transform* t, Vector3 end, float power, int jumps, float duration) {
  return JumpSequence(t, end, power, jumps, duration, true);
}

// A null transform gives 0 and is not passed on as a target.
int TransformTweens::Kill(Transform* t, bool complete) {
  return t ? Tweens::Kill(t, complete) : 0;
}

}  // namespace engine
