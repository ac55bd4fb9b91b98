#pragma once
// Tweens of a transform. Each has the transform as its target, so Tweens::Kill(transform) stops them and
// they end quietly when the object is destroyed. A missing transform gives an empty handle (and a log line).
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class TransformTweens {
 public:
  static Tween Move(Transform* t, Vector3 end, float duration);
  static Tween MoveX(Transform* t, float end, float duration);
  static Tween MoveY(Transform* t, float end, float duration);
  static Tween MoveZ(Transform* t, float end, float duration);
  static Tween LocalMove(Transform* t, Vector3 end, float duration);
  static Tween LocalMoveX(Transform* t, float end, float duration);
  static Tween LocalMoveY(Transform* t, float end, float duration);
  static Tween LocalMoveZ(Transform* t, float end, float duration);

  // To Euler angles (degrees). Fast and FastBeyond360 tween the angles read back from the current
  // rotation (0..360) component by component, Fast taking each the shorter way; the AxisAdd modes
  // turn by `euler` about world or own axes.
  static Tween Rotate(Transform* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
  static Tween LocalRotate(Transform* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
  static Tween RotateQuaternion(Transform* t, Quaternion end, float duration);
  static Tween LocalRotateQuaternion(Transform* t, Quaternion end, float duration);

  static Tween Scale(Transform* t, Vector3 end, float duration);
  static Tween Scale(Transform* t, float end, float duration);

  // Moves to `end` in `jumps` hops of height `power`: x and z linearly, y up and down (an out-quad each
  // way) on top of the move to end.y. The sequence's own ease is OutQuad unless changed.
  static Sequence Jump(Transform* t, Vector3 end, float power, int jumps, float duration);
  static Sequence LocalJump(Transform* t, Vector3 end, float power, int jumps, float duration);

  // Kills every tween whose target is this transform.
  static int Kill(Transform* t, bool complete = false);
};

}  // namespace engine
