/*
 * Filters trigger entries by the collider's tag, and does nothing when no Animation is assigned.
 */
#include "presentation/lyrics/LyricsAniBegin.h"

#include "engine/physics/Collider.h"
#include "gameplay/checkpoints/CrownStamp.h"

void LyricsAniBegin::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag(Veltor::CrownStamp::LineTag)) return;
  if (Animation) Animation->Play(AniName);
}
