#pragma once

namespace Veltor::NewUI {

// Registers the localization components (and the Language and FontStyle names) with scene documents.
void RegisterLocalizationTypes();

}  // namespace Veltor::NewUI
