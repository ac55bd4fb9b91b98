#pragma once
// A template document (assets/Prefabs/NAME.prefab.json) as an asset: Resources loads it as
// "Template" (Resources::Load<engine::Template>("Prefabs/X")) and Instantiate builds copies.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Asset.h"
#include "engine/data/SceneDocument.h"

namespace engine {

class TemplateDocument final : public Template {
 public:
  explicit TemplateDocument(std::shared_ptr<SceneDocument> document);
  // None (after logging why) when the text is refused.
  static std::shared_ptr<TemplateDocument> Parse(std::string_view text, std::string label);

  // Builds a fresh copy of the objects; the root keeps the document's local pose under `parent`.
  GameObject* Build(Scene* scene, Transform* parent) const override;
  const SceneDocument& Document() const { return *document_; }

 private:
  std::shared_ptr<SceneDocument> document_;
};

}  // namespace engine
