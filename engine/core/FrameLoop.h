#pragma once
// The frame, in this order (the one place it is written down; tests/engine/core records it):
//
//   1. input systems                       (touches, keys, focus)
//   2. Start of components due to start
//   3. fixed steps of Time::FixedDeltaTime() while the accumulated game time allows, each:
//        FixedUpdate of every component, then the fixed-step systems (physics step, then
//        trigger and contact callbacks)
//   4. Start of components created during the fixed steps
//   5. Update of every component
//   6. after-update systems                (tweens: so a routine waiting on a tween resumes in
//                                           the frame the tween completes)
//   7. delayed calls by member function
//   8. routines waiting for the next frame, seconds, a condition or an operation
//   9. LateUpdate of every component
//  10. render systems
//  11. GUI pass: OnGUI of every component, then the GUI systems
//  12. routines waiting for the end of the frame
//  13. deferred destruction (Destroy, and delays that are due)
//  14. pending scene loads
//
// Systems are how modules above the core join the frame without the core knowing them.
#include <functional>
#include <string>

namespace engine {

enum class FramePhase { Input, FixedStep, AfterUpdate, Render, Gui };

class FrameLoop {
 public:
  // Adds a system to a phase; systems of a phase run by ascending order, then in the order added.
  // A system with the name of an existing one replaces it.
  static void AddSystem(FramePhase phase, std::string name, std::function<void()> run, int order = 0);
  static void RemoveSystem(const std::string& name);
  static bool HasSystem(const std::string& name);

  // Runs one frame that took `realSeconds` of real time.
  static void RunFrame(double realSeconds);
  static bool InFrame();

  // Destroys every object, stops routines and calls, clears scenes and time, then runs the reset
  // hooks (modules drop their own per-world state there); keeps systems.
  static void ResetWorld();
  // A hook with the name of an existing one replaces it.
  static void AddResetHook(std::string name, std::function<void()> hook);
};

}  // namespace engine
