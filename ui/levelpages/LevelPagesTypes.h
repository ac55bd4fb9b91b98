#pragma once

namespace Veltor::NewUI {

// Registers the level's four pages with scene documents.
void RegisterLevelPagesTypes();

}  // namespace Veltor::NewUI
