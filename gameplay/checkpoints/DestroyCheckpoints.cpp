/*
 * Contact by an object tagged "line" empties the current line's three crown slots and zeroes its
 * count.
 */
#include "gameplay/checkpoints/DestroyCheckpoints.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "gameplay/checkpoints/Checkpoint.h"
#include "gameplay/line/MainLine.h"

namespace Veltor {

void DestroyCheckpoints::OnTriggerEnter(engine::Collider& other) {
  if (!other.GetGameObject()->CompareTag("line")) return;
  MainLine* line = MainLine::Instance();
  if (!line) return;
  // With the slots empty, CrownStamp::Count returns a caller's previous stamp, not 0.
  line->Checkpoint1 = nullptr;
  line->Checkpoint2 = nullptr;
  line->Checkpoint3 = nullptr;
  line->CheckpointCount = 0;
}

}  // namespace Veltor
