/*
 * Registers the settings components, and the enums that SetObjectByQuality uses, under fixed
 * names. The enum names are entered first, then the component types.
 */
#include "storage/settings/SettingsTypes.h"

#include "engine/data/EnumNames.h"
#include "engine/data/TypeRegistry.h"
#include "storage/settings/HighlightColor.h"
#include "storage/settings/LevelPostProcessing.h"
#include "storage/settings/MobileActive.h"
#include "storage/settings/SetObjectByQuality.h"

namespace Veltor::NewUI {

void RegisterSettingsTypes() {
  using S = SetObjectByQuality;
  // These lists are written by hand, so an enumerator added to Quality, ObjectType or Method needs
  // its own pair here.
  engine::EnumNames::Register<S::Quality>(
      {{"Medium", S::Quality::Medium}, {"High", S::Quality::High}, {"Ultra", S::Quality::Ultra}});
  engine::EnumNames::Register<S::ObjectType>({{"WholeObject", S::ObjectType::WholeObject},
                                              {"WaterSurface", S::ObjectType::WaterSurface},
                                              {"MeshOnly", S::ObjectType::MeshOnly}});
  engine::EnumNames::Register<S::Method>({{"SetDisplay", S::Method::SetDisplay}, {"Replace", S::Method::Replace}});
  // Only components are registered here; entry structs such as QualityObject describe themselves
  // in their own Reflect and are held in their component's list.
  engine::TypeRegistry::Register<LevelPostProcessing>("LevelPostProcessing");
  engine::TypeRegistry::Register<HighlightColor>("HighlightColor");
  engine::TypeRegistry::Register<SetObjectByQuality>("SetObjectByQuality");
  engine::TypeRegistry::Register<MobileActive>("MobileActive");
}

}  // namespace Veltor::NewUI
