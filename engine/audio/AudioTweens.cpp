/*
 * Builds volume and pitch tweens from a getter and a setter that capture the raw source pointer,
 * with that source as the tween's target; the null check comes first because both lambdas
 * dereference the pointer unguarded.
 */
#include "engine/audio/AudioTweens.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

bool Check(const AudioSource* s) {
  if (s) return true;
  Logger("Tweens").Error("Can't tween a missing audio source");
  return false;
}

}  // namespace

Tween AudioTweens::Volume(AudioSource* s, float end, float duration) {
  if (!Check(s)) return {};
  return Tweens::To<float>([s] { return s->Volume(); }, [s](const float& v) { s->SetVolume(v); }, end, duration)
      .SetTarget(s);
}

Tween AudioTweens::Pitch(AudioSource* s, float end, float duration) {
  if (!Check(s)) return {};
  return Tweens::To<float>([s] { return s->Pitch(); }, [s](const float& v) { s->SetPitch(v); }, end, duration)
      .SetTarget(s);
}

}  // namespace engine
