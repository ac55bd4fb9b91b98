#pragma once
// The options page as authored documents: the template the menu opens, and a scene holding only the
// page (opened at start) for trying it out and for scripted runs.
#include <string>

namespace optionspage {

class OptionsPageDocument {
 public:
  // assets/Prefabs/OptionsPage.prefab.json
  static std::string Template();
  // assets/Scenes/Options.scene.json
  static std::string Scene();
};

}  // namespace optionspage
