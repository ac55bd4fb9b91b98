/*
 * Serves scenes by name from JSON documents in three stages: Prepare parses the file, Resolve
 * loads the assets it needs, and Build creates its objects in a scene. A PreparedScene carries the
 * parsed document from one stage to the next. Failure at a stage is reported as null or false.
 */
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
  if (name.empty()) return false;
  // A scene name from a document or the command line must not reach files outside the assets.
  auto file = Resources::FileInsideRoot(LabelOf(name));
  // With an error code, a file system error reads as false instead of throwing.
  std::error_code ec;
  return file && std::filesystem::is_regular_file(*file, ec);
}

std::shared_ptr<SceneSource::Prepared> DocumentSceneSource::Prepare(const std::string& name) const {
  auto file = Resources::FileInsideRoot(LabelOf(name));
  if (!file) return nullptr;
  auto doc = SceneDocument::Load(*file, LabelOf(name), SceneDocument::Kind::Scene);
  if (!doc) return nullptr;
  auto prepared = std::make_shared<PreparedScene>();
  prepared->document = std::move(doc);
  return prepared;
}

bool DocumentSceneSource::Resolve(Prepared& prepared) const {
  // The cast gives null for a Prepared of another source, which is then refused.
  auto* p = dynamic_cast<PreparedScene*>(&prepared);
  return p && p->document->LoadAssets();
}

bool DocumentSceneSource::Build(const Prepared& prepared, Scene& scene) const {
  const auto* p = dynamic_cast<const PreparedScene*>(&prepared);
  return p && p->document->Build(&scene, nullptr);
}

}  // namespace engine
