#pragma once
// Registers the diamonds, percentage signs, death triggers and the end gate for documents. The app
// calls it once at start-up (again is harmless).
namespace Veltor {

void RegisterCollectibleTypes();

}  // namespace Veltor
