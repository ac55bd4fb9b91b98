#pragma once

namespace Veltor {

// Registers the crowns and their triggers with scene documents.
void RegisterCheckpointTypes();

}  // namespace Veltor
