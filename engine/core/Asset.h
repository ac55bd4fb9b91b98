#pragma once
// Things loaded by path from assets/: shared, held by std::shared_ptr.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

class Asset : public Object {
 public:
  using Object::Object;
  // Resource path it was loaded from ("Prefabs/PerfectTap"), empty when made at run time.
  const std::string& Path() const { return path_; }
  void SetPath(std::string p) { path_ = std::move(p); }

 private:
  std::string path_;
};

// A text or binary file (.txt, .json, .xml, .bytes, ...).
class TextAsset final : public Asset {
 public:
  explicit TextAsset(std::string text, std::string name = {}) : Asset(std::move(name)), text_(std::move(text)) {}
  const std::string& Text() const { return text_; }
  const std::string& Bytes() const { return text_; }

 private:
  std::string text_;
};

// Something that can be instantiated into a scene: a template document, or a live object.
class Template : public Asset {
 public:
  using Asset::Asset;
  // Builds the objects under `parent` (scene root when none) and returns the root. Lifecycle calls
  // are the caller's business (see Instantiate).
  virtual GameObject* Build(Scene* scene, Transform* parent) const = 0;
};

}  // namespace engine
