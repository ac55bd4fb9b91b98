/*
 * Ties the environment components to string names in the engine's type registry. The one function
 * here runs its body once: it installs the UI and video modules, registers the names of an enum,
 * and then registers the component classes one by one.
 */
#include "gameplay/EnvironmentTypes.h"

#include "engine/data/EnumNames.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/UiModule.h"
#include "engine/video/VideoModule.h"
#include "gameplay/AmbientColorChanger.h"
#include "gameplay/AmbientColorFollow.h"
#include "gameplay/AnimatorFalse.h"
#include "gameplay/BoolSetActive.h"
#include "gameplay/LightIntensity.h"
#include "gameplay/LightTrigger.h"
#include "gameplay/MeshRendererStart.h"
#include "gameplay/PlatformActive.h"
#include "gameplay/PlayAnimator.h"
#include "gameplay/Rotating.h"
#include "gameplay/SetActive.h"
#include "gameplay/SetFogOnAwake.h"
#include "gameplay/SetImageColor.h"
#include "gameplay/SetLightColor.h"
#include "gameplay/SetLightIntensity.h"
#include "gameplay/SetLightShadowStrength.h"
#include "gameplay/SetLightingSource.h"
#include "gameplay/SetMaterialColor.h"
#include "gameplay/SetRotate.h"
#include "gameplay/SetSceneFog.h"
#include "gameplay/SetTextMeshColor.h"
#include "gameplay/StartAnimation.h"
#include "gameplay/StartAnimator.h"
#include "gameplay/VideoPlay.h"
#include "gameplay/animatedobjects1.h"

namespace Veltor {

void RegisterEnvironmentTypes() {
  using engine::TypeRegistry;
  static bool done = false;
  // Later calls stop here, so callers may ask for these types more than once without registering a
  // name twice.
  if (done) return;
  done = true;
  // RegisterRigAndTriggerTypes installs the UI module as well, so this call has to be harmless
  // when repeated.
  engine::UiModule::Install();
  engine::VideoModule::Install();
  // The texts are paired with the enumerators by hand, so a value added to Source has no name
  // until it gets a pair here.
  engine::EnumNames::Register<SetLightingSource::Source>(
      {{"Skybox", SetLightingSource::Source::Skybox}, {"Color", SetLightingSource::Source::Color}});

  // The strings are written out apart from the class names. Renaming a class therefore leaves its
  // registered name as it was, while editing a string changes the name the registry knows and
  // leaves anything that uses the old one without a match.
  TypeRegistry::Register<SetSceneFog>("SetSceneFog");
  TypeRegistry::Register<SetFogOnAwake>("SetFogOnAwake");
  TypeRegistry::Register<LightTrigger>("LightTrigger");
  TypeRegistry::Register<LightIntensity>("LightIntensity");
  TypeRegistry::Register<SetLightColor>("SetLightColor");
  TypeRegistry::Register<SetLightIntensity>("SetLightIntensity");
  TypeRegistry::Register<SetLightShadowStrength>("SetLightShadowStrength");
  TypeRegistry::Register<SetLightingSource>("SetLightingSource");
  TypeRegistry::Register<AmbientColorChanger>("AmbientColorChanger");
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
  TypeRegistry::Register<animatedobjects1>("animatedobjects1");
  TypeRegistry::Register<VideoPlay>("VideoPlay");
  TypeRegistry::Register<SetRotate>("SetRotate");
  TypeRegistry::Register<Rotating>("Rotating");
}

}  // namespace Veltor
