/*
 * Passes its duration to the shared audio player's Stop; it checks only the collider's tag, needs
 * no MainLine, and ignores a missing player.
 */
#include "gameplay/triggers/StopSoundtrack.h"

#include "engine/physics/Collider.h"
#include "gameplay/line/MainLine.h"
#include "music/AudioPlayer.h"

namespace Veltor {

void StopSoundtrack::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("line")) return;
  if (AudioPlayer* player = AudioPlayer::Instance()) player->Stop(duration);
}

void StopSoundtrack::Reflect(engine::TypeBuilder<StopSoundtrack>& t) {
  t.Field("duration", &StopSoundtrack::duration);
}

}  // namespace Veltor
