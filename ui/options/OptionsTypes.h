#pragma once

namespace Veltor::NewUI {

// Registers the options page's components with scene documents.
void RegisterOptionsTypes();

}  // namespace Veltor::NewUI
