#pragma once
// Scene loads read assets/Scenes/<name>.scene.json. Prepare parses and checks the whole document
// (on the main thread it also loads the assets, so a refusal leaves the loaded scenes alone).
#include "engine/core/SceneManager.h"

namespace engine {

class DocumentSceneSource final : public SceneSource {
 public:
  bool Exists(const std::string& name) const override;
  std::shared_ptr<Prepared> Prepare(const std::string& name) const override;
  bool Resolve(Prepared& prepared) const override;
  bool Build(const Prepared& prepared, Scene& scene) const override;
};

}  // namespace engine
