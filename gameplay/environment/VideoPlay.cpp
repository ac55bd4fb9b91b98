/*
 * Disables the referenced player at start and enables it on line contact; a missing player is
 * skipped.
 */
#include "gameplay/environment/VideoPlay.h"

#include "engine/physics/Collider.h"

namespace Veltor {

void VideoPlay::Start() {
  if (player) player->SetEnabled(false);
}

void VideoPlay::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("line")) return;
  if (player) player->SetEnabled(true);
}

}  // namespace Veltor
