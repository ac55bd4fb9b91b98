#include "DocumentSceneSource.h"

#include <filesystem>

#include "engine/core/Resources.h"
#include "engine/data/DataModule.h"
#include "engine/data/SceneDocument.h"

namespace engine {
namespace {

struct PreparedScene final : SceneSource::Prepared {
  std::shared_ptr<SceneDocument> document;
};

std::string LabelOf(const std::string& name) {
  return "Scenes/" + name + ".scene.json";
}

}  // namespace

bool DocumentSceneSource::Exists(const std::string& name) const {
  std::error_code ec;
  return !name.empty() && std::filesystem::is_regular_file(Resources::Root() / LabelOf(name), ec);
}

std::shared_ptr<SceneSource::Prepared> DocumentSceneSource::Prepare(const std::string& name) const {
  auto doc = SceneDocument::Load(Resources::Root() / LabelOf(name), LabelOf(name), SceneDocument::Kind::Scene);
  if (!doc) return nullptr;
  auto prepared = std::make_shared<PreparedScene>();
  prepared->document = std::move(doc);
  return prepared;
}

bool DocumentSceneSource::Resolve(Prepared& prepared) const {
  auto* p = dynamic_cast<PreparedScene*>(&prepared);
  return p && p->document->LoadAssets();
}

bool DocumentSceneSource::Build(const Prepared& prepared, Scene& scene) const {
  const auto* p = dynamic_cast<const PreparedScene*>(&prepared);
  return p && p->document->Build(&scene, nullptr);
}

}  // namespace engine
