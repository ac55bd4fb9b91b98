/*
 * Ties the camera, line and trigger components to string names in the engine's type registry. The
 * one function here runs its body once: it installs the UI module, registers the names of two
 * enums, and then registers the component classes. It keeps its own guard, apart from the one in
 * RegisterEnvironmentTypes, so the two can be called independently.
 */
#include "gameplay/RigAndTriggerTypes.h"

#include "engine/data/EnumNames.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/ui/UiModule.h"
#include "gameplay/CameraClip.h"
#include "gameplay/CameraController.h"
#include "gameplay/CameraControllerShakeTrigger.h"
#include "gameplay/CameraControllerTrigger.h"
#include "gameplay/CameraFollower.h"
#include "gameplay/CameraFovTrigger.h"
#include "gameplay/CameraShake.h"
#include "gameplay/CameraShakeTrigger.h"
#include "gameplay/CameraTrigger.h"
#include "gameplay/ChangeCameraBackColor.h"
#include "gameplay/ChangeCameraFieldView.h"
#include "gameplay/ChangeDirection.h"
#include "gameplay/ChangeSpeed.h"
#include "gameplay/ChangeSpeedTime.h"
#include "gameplay/ClearLineTail.h"
#include "gameplay/DestroyViewDistance.h"
#include "gameplay/GuidelineManager.h"
#include "gameplay/HideScreen.h"
#include "gameplay/InvokeEvent.h"
#include "gameplay/Jump.h"
#include "gameplay/JumpSpace.h"
#include "gameplay/SetCameraClearFlag.h"
#include "gameplay/SetGravity.h"
#include "gameplay/SetLineAllowClick.h"
#include "gameplay/StopSoundtrack.h"
#include "gameplay/TapField.h"
#include "gameplay/TeleportAdd.h"
#include "gameplay/TeleportTo.h"
#include "gameplay/TurnBlock.h"
#include "gameplay/ViewDistance.h"

namespace Veltor {

void RegisterRigAndTriggerTypes() {
  using engine::TypeRegistry;
  static bool done = false;
  if (done) return;
  // Set before the work starts, so a call made from within the installation or registration below
  // would also return at once.
  done = true;
  // RegisterEnvironmentTypes makes the same call, so when both functions run the module is
  // installed twice and must accept that.
  engine::UiModule::Install();
  engine::EnumNames::Register<SetCameraClearFlag::flags>(
      {{"Skybox", SetCameraClearFlag::flags::Skybox}, {"SolidColor", SetCameraClearFlag::flags::SolidColor}});
  // These names belong to the LineForward nested in TeleportAdd; an enum of the same name in
  // another class would need a registration of its own.
  engine::EnumNames::Register<TeleportAdd::LineForward>(
      {{"Forward1", TeleportAdd::LineForward::Forward1}, {"Forward2", TeleportAdd::LineForward::Forward2}});

  // Each string is independent of the C++ name beside it, so a renamed class keeps its registered
  // name until the string is edited too.
  TypeRegistry::Register<CameraController>("CameraController");
  TypeRegistry::Register<CameraShake>("CameraShake");
  TypeRegistry::Register<CameraControllerTrigger>("CameraControllerTrigger");
  TypeRegistry::Register<CameraControllerShakeTrigger>("CameraControllerShakeTrigger");
  TypeRegistry::Register<CameraShakeTrigger>("CameraShakeTrigger");
  TypeRegistry::Register<CameraFovTrigger>("CameraFovTrigger");
  TypeRegistry::Register<CameraClip>("CameraClip");
  TypeRegistry::Register<ChangeCameraFieldView>("ChangeCameraFieldView");
  TypeRegistry::Register<ChangeCameraBackColor>("ChangeCameraBackColor");
  TypeRegistry::Register<SetCameraClearFlag>("SetCameraClearFlag");
  TypeRegistry::Register<DestroyViewDistance>("DestroyViewDistance");
  TypeRegistry::Register<ViewDistance>("ViewDistance");
  // The namespace is not added by the registry call, so the prefix is part of the string, with a
  // dot instead of the C++ scope operator. A lookup has to use the full text, such as
  // "Night.CameraTrigger".
  TypeRegistry::Register<Night::CameraFollower>("Night.CameraFollower");
  TypeRegistry::Register<Night::CameraTrigger>("Night.CameraTrigger");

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

  TypeRegistry::Register<TapField>("TapField");
  TypeRegistry::Register<GuidelineManager>("GuidelineManager");
}

}  // namespace Veltor
