#pragma once
// The level's end gate: two doors (children "Ending_Left" and "Ending_Right") that slide apart as
// the line approaches, and the win that follows a while after the line passes the gate.
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"

namespace Veltor {

class Ending : public engine::Behaviour {
 public:
  static constexpr std::string_view LeftName = "Ending_Left";
  static constexpr std::string_view RightName = "Ending_Right";

  // How far the doors slide: each moves Rate x 0.1 along its local z.
  float Rate = 0;
  float OpenNeedTime = 0;
  float WinWaitTime = 0;
  bool Opened = false;

  // The doors, looked up by name at every use; none (logged) when the scene lacks them.
  engine::Transform* Left() const;
  engine::Transform* Right() const;

  // Starts the win: Win() after WinWaitTime, taps off, the camera stops following.
  void Open();
  // Slides the doors open, or with `resume` snaps them shut at once.
  void DoOpen(bool resume);
  void Win();

  static void Reflect(engine::TypeBuilder<Ending>& t);

 private:
  engine::Transform* Door(std::string_view name) const;
};

}  // namespace Veltor
