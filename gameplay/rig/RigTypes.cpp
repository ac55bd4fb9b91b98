/*
 * Registers the rig's components and one enum under the names that documents use. The class name
 * in the code and the string beside it are separate, so renaming a class does not change its
 * registered name. A new component needs its own line here along with its include.
 */
#include "gameplay/rig/RigTypes.h"

#include "engine/data/EnumNames.h"
#include "engine/data/TypeRegistry.h"
#include "gameplay/rig/CameraClip.h"
#include "gameplay/rig/CameraController.h"
#include "gameplay/rig/CameraControllerShakeTrigger.h"
#include "gameplay/rig/CameraControllerTrigger.h"
#include "gameplay/rig/CameraFollower.h"
#include "gameplay/rig/CameraFovTrigger.h"
#include "gameplay/rig/CameraShake.h"
#include "gameplay/rig/CameraShakeTrigger.h"
#include "gameplay/rig/CameraTrigger.h"
#include "gameplay/rig/ChangeCameraBackColor.h"
#include "gameplay/rig/ChangeCameraFieldView.h"
#include "gameplay/rig/DestroyViewDistance.h"
#include "gameplay/rig/SetCameraClearFlag.h"
#include "gameplay/rig/ViewDistance.h"

namespace Veltor {

void RegisterRigTypes() {
  using engine::TypeRegistry;
  static bool done = false;
  if (done) return;
  // Set before the registrations, so any later call returns at once and nothing is registered
  // twice.
  done = true;
  // Gives the clear flag values their text names; a value added to the enum needs an entry here
  // and a case in SetCameraClearFlag.
  engine::EnumNames::Register<SetCameraClearFlag::flags>(
      {{"Skybox", SetCameraClearFlag::flags::Skybox}, {"SolidColor", SetCameraClearFlag::flags::SolidColor}});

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
  // These two live in the Night namespace and carry it in their registered names, while the Veltor
  // types are registered bare.
  TypeRegistry::Register<Night::CameraFollower>("Night.CameraFollower");
  TypeRegistry::Register<Night::CameraTrigger>("Night.CameraTrigger");
}

}  // namespace Veltor
