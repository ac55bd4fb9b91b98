/*
 * Wires document loading into the core. Install records the calling thread, then registers the
 * types, the scene source, the template loader and the object cloner, which the core calls back
 * later. OnMainThread compares with the recorded thread, so Install has to run first.
 */
#include "engine/data/DataModule.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

#include "DocumentSceneSource.h"
#include "ObjectCopier.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/data/TemplateDocument.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
namespace {

std::thread::id& MainThread() {
  // Until Install sets it, this is the id of no thread, so OnMainThread answers false.
  static std::thread::id id;
  return id;
}

// "Prefabs/X.prefab.json" relative to the assets root, for messages.
std::string LabelOf(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::path rel = std::filesystem::relative(file, Resources::Root(), ec);
  // relative can fail or give an empty path, as between two Windows drives; the full path is the
  // label then.
  return (ec || rel.empty() ? file : rel).generic_string();
}

std::shared_ptr<Asset> LoadTemplate(const std::filesystem::path& file) {
  auto doc = SceneDocument::Load(file, LabelOf(file), SceneDocument::Kind::Template);
  if (!doc) return nullptr;
  auto t = std::make_shared<TemplateDocument>(std::move(doc));
  std::string name = file.filename().string();
  const std::string ext = ".prefab.json";
  // Cuts the double extension, of which stem() would drop just ".json": "Door.prefab.json" goes
  // from 16 characters to the 4 of "Door". A file called just ".prefab.json" keeps its name.
  if (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
    name.resize(name.size() - ext.size());
  t->SetName(name);
  return t;
}

// GameObject is closed to a Reflect of its own.
struct GameObjectTarget {
  static void Reflect(TypeBuilder<GameObject>& t) { t.Method("SetActive", &GameObject::SetActive); }
};

}  // namespace

bool DataModule::OnMainThread() {
  return std::this_thread::get_id() == MainThread();
}

void DataModule::Install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  MainThread() = std::this_thread::get_id();

  TypeRegistry::Register<Transform>("Transform");
  TypeRegistry::Register<GameObject>("GameObject", &GameObjectTarget::Reflect);
  SceneManager::SetSource(std::make_shared<DocumentSceneSource>());
  Resources::RegisterType<Template>("Template", {".prefab.json"}, LoadTemplate, true);
  SetObjectCloner(&ObjectCopier::Copy);
}

}  // namespace engine
