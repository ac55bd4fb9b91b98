/*
 * Holds an animation on its first frame until the line enters, then plays it and notes the music
 * time. That start time and the recorded progress let a revival decide whether to rewind, restore
 * or leave the animation. Reset leaves the animator at speed 0, and ResumeTriggered sets it going
 * again.
 */
#include "gameplay/environment/PlayAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/physics/Collider.h"
#include "music/AudioPlayer.h"

namespace Veltor {
namespace {

float MusicTime() {
  AudioPlayer* player = AudioPlayer::Instance();
  return player ? player->PlaybackTime() : 0.0f;
}

}  // namespace

// Animators of untriggered neighbours on the same object are set to full speed too.
void PlayAnimator::ResumeTriggered() {
  for (PlayAnimator* p : engine::FindObjectsOfType<PlayAnimator>()) {
    if (!p->used) continue;
    for (PlayAnimator* q : p->GetComponents<PlayAnimator>())
      if (q->animator) q->animator->SetSpeed(1.0f);
  }
}

void PlayAnimator::StopAll() {
  for (PlayAnimator* p : engine::FindObjectsOfType<PlayAnimator>())
    if (p->animator) p->animator->SetSpeed(0.0f);
}

void PlayAnimator::Awake() {
  if (!animator) animator = GetComponent<engine::Animator>();
  engine::Animator* a = animator.Get();
  if (!a) {
    engine::Logger("PlayAnimator").Warning("no animator on \"" + GetGameObject()->Name() + "\"");
    return;
  }
  // A zero-length update applies the first frame's pose; it must come before the animator is
  // switched off.
  a->Update(0.0f);
  a->SetEnabled(false);
}

std::string PlayAnimator::StateName(const engine::Animator& a) const {
  // Without manual, the clip's name is used as a state name, so the two must match in the
  // animator.
  return manual ? clipName : a.CurrentClipName(0);
}

void PlayAnimator::PlayFrom(engine::Animator& a, float normalizedTime, float speed) {
  a.SetEnabled(true);
  a.Play(StateName(a), 0, normalizedTime);
  a.SetSpeed(speed);
}

void PlayAnimator::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("line") || used) return;
  engine::Animator* a = animator.Get();
  if (!a) return;
  used = true;
  startTime = MusicTime();
  PlayFrom(*a, 0.0f, 1.0f);
}

void PlayAnimator::SetPlayedTime() {
  // Recorded even when untriggered; Reset reads it only once used is set.
  if (engine::Animator* a = animator.Get()) playedTime = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
}

void PlayAnimator::Reset(float audioTime) {
  engine::Animator* a = animator.Get();
  if (!a || !used) return;
  for (const engine::AnimatorClipInfo& info : a->GetCurrentAnimatorClipInfo(0)) {
    const float length = info.clip ? info.clip->Length() : 0.0f;
    // With startTime 10 and a clip of length 4, a crown at 9 rewinds to the untriggered first
    // frame, one at 12 restores playedTime, and one at 15 changes nothing. Both rewinds pause at
    // speed 0.
    if (audioTime <= startTime) {
      // Triggered after the crown: back to untriggered.
      used = false;
      PlayFrom(*a, 0.0f, 0.0f);
    } else if (audioTime <= startTime + length) {
      used = true;
      PlayFrom(*a, playedTime, 0.0f);
    }
  }
  // Applies the new pose at once, since no time passes at speed 0.
  a->Update(0.0f);
}

}  // namespace Veltor
