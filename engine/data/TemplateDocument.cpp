/*
 * Wraps a parsed SceneDocument as a template asset: a refused text gives a null pointer, not an
 * empty template.
 */
#include "engine/data/TemplateDocument.h"

#include <vector>

namespace engine {

TemplateDocument::TemplateDocument(std::shared_ptr<SceneDocument> document) : document_(std::move(document)) {}

std::shared_ptr<TemplateDocument> TemplateDocument::Parse(std::string_view text, std::string label) {
  auto doc = SceneDocument::Parse(text, std::move(label), SceneDocument::Kind::Template);
  return doc ? std::make_shared<TemplateDocument>(std::move(doc)) : nullptr;
}

GameObject* TemplateDocument::Build(Scene* scene, Transform* parent) const {
  std::vector<GameObject*> roots;
  // When the document has several roots, all are built but only the first is returned.
  if (!document_->Build(scene, parent, &roots) || roots.empty()) return nullptr;
  return roots.front();
}

}  // namespace engine
