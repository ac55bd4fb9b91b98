/*
 * Makes two component types known by name and installs the callback that applies a level.
 */
#include "gameplay/line/GameplayTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics/Physics.h"
#include "gameplay/line/MainLine.h"
#include "gameplay/line/PlayerCubes.h"
#include "storage/LevelDataStorage.h"

namespace Veltor {

void RegisterGameplayTypes() {
  engine::TypeRegistry::Register<MainLine>("MainLine");
  engine::TypeRegistry::Register<PlayerCubes>("PlayerCubes");
  NewUI::LevelDataStorage::SetPlayerApplier([](const NewUI::LevelDataStorage::Level& level) {
    // With no line in the world the speed is skipped, but gravity is still set.
    if (MainLine* line = MainLine::Instance()) line->SetSpeed(level.speed);
    engine::Physics::SetGravity(level.gravity);
  });
}

}  // namespace Veltor
