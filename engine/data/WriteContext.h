#pragma once
// One write of live objects into a document: the ids given to the written objects, and how
// references to anything else are written.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/data/TypeInfo.h"

namespace engine {

class Asset;
class SceneEvent;

class WriteContext {
 public:
  enum class Mode {
    Document,  // references leaving the written objects become null
    Copy,      // for copies of live objects: outside references and assets are kept as they are
  };
  explicit WriteContext(Mode mode = Mode::Document) : mode_(mode) {}

  Json WriteReference(const Object* target);
  Json WriteAsset(const std::shared_ptr<Asset>& asset);
  Json WriteEvent(const SceneEvent& event);
  // Shortest text that reads back as the same float; non-finite values as "Infinity", "-Infinity", "NaN".
  static Json Float(float value);
  static Json Double(double value);

  // Used by the document writer.
  void AssignId(const GameObject* object, int64_t id) { ids_[object] = id; }
  int64_t IdOf(const GameObject* object) const;  // 0 when not written
  int DroppedReferences() const { return dropped_; }

  // Copy mode: the outside targets by the ids written for them, and the assets by slot.
  const std::unordered_map<int64_t, Object*>& Outside() const { return outside_; }
  const std::vector<std::shared_ptr<Asset>>& AssetSlots() const { return assetSlots_; }

 private:
  Mode mode_;
  std::unordered_map<const GameObject*, int64_t> ids_;
  std::unordered_map<int64_t, Object*> outside_;
  std::unordered_map<const Object*, int64_t> outsideIds_;
  std::vector<std::shared_ptr<Asset>> assetSlots_;
  int64_t nextOutsideId_ = 0;
  int dropped_ = 0;
};

}  // namespace engine
