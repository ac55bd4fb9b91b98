#pragma once
// Registers the camera rig (through RigTypes), the line and flow triggers and the tap fields for
// documents, with the UI types the screen cover needs. The app calls it once at start-up (again is
// harmless).
namespace Veltor {

void RegisterRigAndTriggerTypes();

}  // namespace Veltor
