#pragma once
// Registers the gameplay components for documents and tells the level catalogue how a level is
// applied to the running game. The app and the tests call it once at start-up (again is harmless).
namespace Veltor {

void RegisterGameplayTypes();

}  // namespace Veltor
