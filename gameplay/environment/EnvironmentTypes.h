#pragma once
// Registers the environment triggers (fog, lights, colours, object switches, animations, videos)
// for documents. The app calls it once at start-up (again is harmless).
namespace Veltor {

void RegisterEnvironmentTypes();

}  // namespace Veltor
