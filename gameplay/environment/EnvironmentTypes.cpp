/*
 * Enters the environment behaviours into the type registry under text names, after installing the
 * UI and video modules and naming the values of one enum. It all happens in a single function that
 * does its work on the first call and returns at once on later ones. A new behaviour in this
 * folder needs both its include and its own Register line here.
 */
#include "gameplay/environment/EnvironmentTypes.h"

#include "engine/data/EnumNames.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/UiModule.h"
#include "engine/video/VideoModule.h"
#include "gameplay/environment/AmbientColorChanger.h"
#include "gameplay/environment/AmbientColorFollow.h"
#include "gameplay/environment/AnimatorFalse.h"
#include "gameplay/environment/BoolSetActive.h"
#include "gameplay/environment/LightIntensity.h"
#include "gameplay/environment/LightTrigger.h"
#include "gameplay/environment/MeshRendererStart.h"
#include "gameplay/environment/PlatformActive.h"
#include "gameplay/environment/PlayAnimator.h"
#include "gameplay/environment/Rotating.h"
#include "gameplay/environment/SetActive.h"
#include "gameplay/environment/SetFogOnAwake.h"
#include "gameplay/environment/SetImageColor.h"
#include "gameplay/environment/SetLightColor.h"
#include "gameplay/environment/SetLightIntensity.h"
#include "gameplay/environment/SetLightShadowStrength.h"
#include "gameplay/environment/SetLightingSource.h"
#include "gameplay/environment/SetMaterialColor.h"
#include "gameplay/environment/SetRotate.h"
#include "gameplay/environment/SetSceneFog.h"
#include "gameplay/environment/SetTextMeshColor.h"
#include "gameplay/environment/StartAnimation.h"
#include "gameplay/environment/StartAnimator.h"
#include "gameplay/environment/VideoPlay.h"
#include "gameplay/environment/animatedobjects1.h"

namespace Veltor {

void RegisterEnvironmentTypes() {
  using engine::TypeRegistry;
  // Lives for the whole process, so registration cannot be repeated. It is a plain flag without a
  // lock, so calls should come from one thread.
  static bool done = false;
  if (done) return;
  // Set before the work starts, so a nested call during installation or registration would return
  // at once instead of running it all twice.
  done = true;
  engine::UiModule::Install();
  engine::VideoModule::Install();
  // Ties the texts "Skybox" and "Color" to the values of SetLightingSource::Source; a value added
  // to that enum needs an entry here to have a name.
  engine::EnumNames::Register<SetLightingSource::Source>(
      {{"Skybox", SetLightingSource::Source::Skybox}, {"Color", SetLightingSource::Source::Color}});

  // The text, not the C++ class name, is the registered key. Renaming a class must leave its text
  // alone, or data that uses the old name no longer matches.
  TypeRegistry::Register<SetSceneFog>("SetSceneFog");
  TypeRegistry::Register<SetFogOnAwake>("SetFogOnAwake");
  TypeRegistry::Register<LightTrigger>("LightTrigger");
  TypeRegistry::Register<LightIntensity>("LightIntensity");
  TypeRegistry::Register<SetLightColor>("SetLightColor");
  TypeRegistry::Register<SetLightIntensity>("SetLightIntensity");
  TypeRegistry::Register<SetLightShadowStrength>("SetLightShadowStrength");
  TypeRegistry::Register<SetLightingSource>("SetLightingSource");
  TypeRegistry::Register<AmbientColorChanger>("AmbientColorChanger");
  // This one rewrites the sky colour every frame, so while it is active an AmbientColorChanger
  // tween cannot hold a different one.
  TypeRegistry::Register<AmbientColorFollow>("AmbientColorFollow");
  TypeRegistry::Register<SetMaterialColor>("SetMaterialColor");
  TypeRegistry::Register<SetImageColor>("SetImageColor");
  TypeRegistry::Register<SetTextMeshColor>("SetTextMeshColor");
  TypeRegistry::Register<SetActive>("SetActive");
  TypeRegistry::Register<BoolSetActive>("BoolSetActive");
  TypeRegistry::Register<PlatformActive>("PlatformActive");
  TypeRegistry::Register<MeshRendererStart>("MeshRendererStart");
  TypeRegistry::Register<StartAnimation>("StartAnimation");
  TypeRegistry::Register<StartAnimator>("StartAnimator");
  TypeRegistry::Register<PlayAnimator>("PlayAnimator");
  TypeRegistry::Register<AnimatorFalse>("AnimatorFalse");
  // The lower-case spelling is that of the class itself and differs from its neighbours; keep it
  // exactly.
  TypeRegistry::Register<animatedobjects1>("animatedobjects1");
  TypeRegistry::Register<VideoPlay>("VideoPlay");
  TypeRegistry::Register<SetRotate>("SetRotate");
  TypeRegistry::Register<Rotating>("Rotating");
}

}  // namespace Veltor
