#pragma once

namespace Veltor::NewUI {

// Registers the level-scene settings components with scene documents.
void RegisterSettingsTypes();

}  // namespace Veltor::NewUI
