/*
 * Copies a live object tree by writing it to JSON in Copy mode and building a template document
 * from that under the given scene and parent.
 */
#include "ObjectCopier.h"

#include <vector>

#include "engine/data/SceneDocument.h"
#include "engine/data/WriteContext.h"

namespace engine {

GameObject* ObjectCopier::Copy(const GameObject& original, Scene* scene, Transform* parent) {
  WriteContext ctx(WriteContext::Mode::Copy);
  Json json = SceneDocument::Write({&original}, ctx);
  // Read after Write, which fills both tables through ctx.
  SceneDocument::Outside outside{ctx.Outside(), ctx.AssetSlots()};
  auto doc = SceneDocument::FromJson(std::move(json), "Instantiate(\"" + original.Name() + "\")",
                                     SceneDocument::Kind::Template, std::move(outside));
  std::vector<GameObject*> roots;
  if (!doc || !doc->Build(scene, parent, &roots) || roots.empty()) return nullptr;
  return roots.front();
}

}  // namespace engine
