/*
 * Gives the engine's registries the names of the crown enums and components. Two enums go to
 * EnumNames and four component types to TypeRegistry.
 */
#include "gameplay/checkpoints/CheckpointTypes.h"

#include "engine/data/EnumNames.h"
#include "engine/data/TypeRegistry.h"
#include "gameplay/checkpoints/Checkpoint.h"
#include "gameplay/checkpoints/CheckpointSprite.h"
#include "gameplay/checkpoints/CheckpointTrigger.h"
#include "gameplay/checkpoints/DestroyCheckpoints.h"

namespace Veltor {

void RegisterCheckpointTypes() {
  using engine::EnumNames;
  using engine::TypeRegistry;
  // The pairs are written out by hand, so a new enum value needs an entry here as well.
  EnumNames::Register<Checkpoint::LineForward>(
      {{"Forward1", Checkpoint::LineForward::Forward1}, {"Forward2", Checkpoint::LineForward::Forward2}});
  EnumNames::Register<CheckpointSprite::OutlineColor>(
      {{"Black", CheckpointSprite::OutlineColor::Black}, {"White", CheckpointSprite::OutlineColor::White}});
  // The string is separate from the C++ class name: renaming the class leaves it alone, while
  // changing the string breaks documents that use it.
  TypeRegistry::Register<Checkpoint>("Checkpoint");
  TypeRegistry::Register<CheckpointTrigger>("CheckpointTrigger");
  TypeRegistry::Register<CheckpointSprite>("CheckpointSprite");
  TypeRegistry::Register<DestroyCheckpoints>("DestroyCheckpoints");
}

}  // namespace Veltor
