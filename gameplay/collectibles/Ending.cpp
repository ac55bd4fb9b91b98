/*
 * Moves the two gate doors and ends the run as a win. Opening the doors and starting the win are
 * separate steps, both called from EndingTrigger: DoOpen only moves the doors, while Open takes
 * control from the player and schedules Win. The doors are found afresh by name on each call, and
 * a missing one is logged and skipped.
 */
#include "gameplay/collectibles/Ending.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "gameplay/line/MainLine.h"
#include "gameplay/rig/CameraController.h"

namespace Veltor {
namespace {

// Tweens kill themselves when complete.
void SlideDoor(engine::Transform* door, float z, float duration) {
  engine::TransformTweens::LocalMoveZ(door, z, duration).SetEase(engine::Ease::Linear);
}

}  // namespace

engine::Transform* Ending::Door(std::string_view name) const {
  engine::Transform* door = GetTransform()->Find(name);
  if (!door) engine::Log::ErrorF("End gate \"{}\" has no door \"{}\"", GetGameObject()->Name(), name);
  return door;
}

engine::Transform* Ending::Left() const {
  return Door(LeftName);
}

engine::Transform* Ending::Right() const {
  return Door(RightName);
}

void Ending::Open() {
  // Invoke only schedules Win, so the two lines below take effect first, while the line is still
  // running.
  Invoke(&Ending::Win, WinWaitTime);
  if (MainLine* line = MainLine::Instance()) line->allowClick = false;
  if (CameraController* camera = CameraController::Instance()) camera->follow = false;
}

void Ending::DoOpen(bool resume) {
  engine::Transform* left = Left();
  engine::Transform* right = Right();
  // The shut pose is local zero on all axes, so the doors must be placed at their parent's origin
  // when closed.
  if (resume) {
    // A slide still running would carry a door off again after the snap.
    for (engine::Transform* door : {left, right}) {
      if (!door) continue;
      engine::TransformTweens::Kill(door);
      door->SetLocalPosition(engine::Vector3::Zero());
    }
    Opened = false;
    return;
  }
  // The doors part in opposite directions: with Rate 20 the left one goes to local z -2 and the
  // right one to 2.
  if (left) SlideDoor(left, Rate * -0.1f, OpenNeedTime);
  if (right) SlideDoor(right, Rate * 0.1f, OpenNeedTime);
  Opened = true;
}

void Ending::Win() {
  if (MainLine* line = MainLine::Instance()) line->GameOver(true, true, DieReason::HitWall, nullptr);
}

void Ending::Reflect(engine::TypeBuilder<Ending>& t) {
  t.Field("Rate", &Ending::Rate)
      .Field("OpenNeedTime", &Ending::OpenNeedTime)
      .Field("WinWaitTime", &Ending::WinWaitTime)
      .Field("Opened", &Ending::Opened)
      .Method("Open", &Ending::Open)
      .Method("DoOpen", &Ending::DoOpen)
      .Method("Win", &Ending::Win);
}

}  // namespace Veltor
