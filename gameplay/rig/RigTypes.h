#pragma once
// Registers the camera rig and its triggers for documents. Called through
// RegisterRigAndTriggerTypes (again is harmless).
namespace Veltor {

void RegisterRigTypes();

}  // namespace Veltor
