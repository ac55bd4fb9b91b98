/*
 * Registers the names by which documents refer to the enums and components of the collectibles.
 * Value names for four enums go to EnumNames, then seven component types go to TypeRegistry.
 */
#include "gameplay/collectibles/CollectibleTypes.h"

#include "engine/data/EnumNames.h"
#include "engine/data/TypeRegistry.h"
#include "gameplay/collectibles/DestroyAfter.h"
#include "gameplay/collectibles/Diamond.h"
#include "gameplay/collectibles/DieTrigger.h"
#include "gameplay/collectibles/Ending.h"
#include "gameplay/collectibles/EndingTrigger.h"
#include "gameplay/collectibles/LaterDieTrigger.h"
#include "gameplay/collectibles/Percentage.h"

namespace Veltor {

void RegisterCollectibleTypes() {
  using engine::EnumNames;
  using engine::TypeRegistry;
  using P = Percentage::Percent;
  // The table is kept by hand beside the enum, so a new Percent value also needs a pair here to
  // have a name.
  EnumNames::Register<P>({{"p10", P::p10},
                          {"p20", P::p20},
                          {"p30", P::p30},
                          {"p40", P::p40},
                          {"p50", P::p50},
                          {"p60", P::p60},
                          {"p70", P::p70},
                          {"p80", P::p80},
                          {"p90", P::p90}});
  EnumNames::Register<Percentage::Colour>({{"Black", Percentage::Colour::Black}, {"White", Percentage::Colour::White}});
  // Just these two reasons receive names in this function.
  EnumNames::Register<DieReason>(
      {{"FallIntoWater", DieReason::FallIntoWater}, {"OutOfBorder", DieReason::OutOfBorder}});
  EnumNames::Register<EndingTrigger::EndType>(
      {{"Win", EndingTrigger::EndType::Win}, {"Open", EndingTrigger::EndType::Open}});

  // Each string is a key of its own, not derived from the class. A component added to this group
  // needs its own line here before a document can name it.
  TypeRegistry::Register<DestroyAfter>("DestroyAfter");
  TypeRegistry::Register<Diamond>("Diamond");
  TypeRegistry::Register<Percentage>("Percentage");
  TypeRegistry::Register<DieTrigger>("DieTrigger");
  TypeRegistry::Register<LaterDieTrigger>("LaterDieTrigger");
  TypeRegistry::Register<Ending>("Ending");
  TypeRegistry::Register<EndingTrigger>("EndingTrigger");
}

}  // namespace Veltor
