/*
 * Fills the type registry in one pass behind a static flag: the UI module and the camera rig
 * first, then one enum's names, then the triggers, and last the tap fields with their manager. The
 * registered names are written out by hand, so renaming a class does not change the name it is
 * registered under.
 */
#include "gameplay/triggers/RigAndTriggerTypes.h"

#include "engine/data/EnumNames.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/ui/UiModule.h"
#include "gameplay/rig/RigTypes.h"
#include "gameplay/triggers/ChangeDirection.h"
#include "gameplay/triggers/ChangeSpeed.h"
#include "gameplay/triggers/ChangeSpeedTime.h"
#include "gameplay/triggers/ClearLineTail.h"
#include "gameplay/triggers/GuidelineManager.h"
#include "gameplay/triggers/HideScreen.h"
#include "gameplay/triggers/InvokeEvent.h"
#include "gameplay/triggers/Jump.h"
#include "gameplay/triggers/JumpSpace.h"
#include "gameplay/triggers/SetGravity.h"
#include "gameplay/triggers/SetLineAllowClick.h"
#include "gameplay/triggers/StopSoundtrack.h"
#include "gameplay/triggers/TapField.h"
#include "gameplay/triggers/TeleportAdd.h"
#include "gameplay/triggers/TeleportTo.h"
#include "gameplay/triggers/TurnBlock.h"

namespace Veltor {

void RegisterRigAndTriggerTypes() {
  using engine::TypeRegistry;
  // The flag is set before the work, so a repeat call returns at once, even one made from within
  // the steps below. It is a plain bool with no lock, so calls belong on one thread.
  static bool done = false;
  if (done) return;
  done = true;
  engine::UiModule::Install();
  RegisterRigTypes();
  // Each name is tied to its enumerator rather than to a number, so reordering the enum keeps the
  // pairs right.
  engine::EnumNames::Register<TeleportAdd::LineForward>(
      {{"Forward1", TeleportAdd::LineForward::Forward1}, {"Forward2", TeleportAdd::LineForward::Forward2}});

  // A new trigger needs a line here as well as its own Reflect.
  TypeRegistry::Register<ChangeDirection>("ChangeDirection");
  TypeRegistry::Register<ChangeSpeed>("ChangeSpeed");
  TypeRegistry::Register<ChangeSpeedTime>("ChangeSpeedTime");
  TypeRegistry::Register<Jump>("Jump");
  TypeRegistry::Register<JumpSpace>("JumpSpace");
  TypeRegistry::Register<TeleportAdd>("TeleportAdd");
  TypeRegistry::Register<TeleportTo>("TeleportTo");
  TypeRegistry::Register<SetGravity>("SetGravity");
  TypeRegistry::Register<TurnBlock>("TurnBlock");
  TypeRegistry::Register<ClearLineTail>("ClearLineTail");
  TypeRegistry::Register<SetLineAllowClick>("SetLineAllowClick");
  TypeRegistry::Register<InvokeEvent>("InvokeEvent");
  TypeRegistry::Register<HideScreen>("HideScreen");
  TypeRegistry::Register<StopSoundtrack>("StopSoundtrack");

  // The manager's reflected tapFields list refers to TapField, so the two belong together.
  TypeRegistry::Register<TapField>("TapField");
  TypeRegistry::Register<GuidelineManager>("GuidelineManager");
}

}  // namespace Veltor
