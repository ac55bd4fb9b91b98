#pragma once

namespace Veltor::NewUI {

// Registers the revival page with scene documents.
void RegisterRevivalPageTypes();

}  // namespace Veltor::NewUI
