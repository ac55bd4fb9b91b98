#pragma once
// Registers the presentation components for documents. The app and the tests call it once at
// start-up (again is harmless).
namespace Veltor {

void RegisterPresentationTypes();

}  // namespace Veltor
