#pragma once

namespace Veltor::NewUI {

// Registers the page transitions and dialogs with scene documents.
void RegisterTransitionsTypes();

}  // namespace Veltor::NewUI
