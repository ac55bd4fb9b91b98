#pragma once

namespace Veltor::NewUI {

// Registers the level menu's, search page's and widgets' scene types (names = class names).
void RegisterMenuTypes();

}  // namespace Veltor::NewUI
