#pragma once

namespace Veltor::NewUI {

// Registers the loading page with scene documents.
void RegisterLoadingTypes();

}  // namespace Veltor::NewUI
