/*
 * Freezes an animator at speed 0, runs it on the first line contact, and ignores further contacts
 * until ResetAni clears the done flag.
 */
#include "gameplay/environment/animatedobjects1.h"

#include "engine/physics/Collider.h"
#include "gameplay/environment/SetActive.h"
#include "gameplay/line/MainLine.h"

namespace Veltor {

void animatedobjects1::Start() {
  if (anim) anim->SetSpeed(0.0f);
  done = false;
}

void animatedobjects1::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("line") || done) return;
  if (anim) {
    anim->SetSpeed(1.0f);
    anim->SetBool("down", true);
  }
  checkPointCount = SetActive::CrownStamp(MainLine::Instance(), checkPointCount);
  done = true;
}

void animatedobjects1::ResetAni() {
  if (anim) {
    anim->SetSpeed(0.0f);
    // Lowered again, or the rewound state machine would leave "New State" at once.
    anim->SetBool("down", false);
    anim->Play("New State", 0, 0.0f);
    // A zero-length update applies the rewound pose at once, without moving time on.
    anim->Update(0.0f);
  }
  done = false;
}

}  // namespace Veltor
