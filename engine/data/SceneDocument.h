#pragma once
// A scene or template document (see engine/data/FORMAT.md): parsed and checked completely when
// made, built into a scene as often as wanted, and written back from live objects.
//
// Parse/Load/FromJson touch neither the scene graph nor asset loaders, so they may run on a
// worker thread. LoadAssets and Build run on the main thread.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/data/JsonDocument.h"
#include "engine/data/TypeInfo.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Asset;
class GameObject;
class Scene;
class Transform;
class WriteContext;

class SceneDocument {
 public:
  enum class Kind { Scene, Template };

  // What a copy of live objects keeps from the original's surroundings (see WriteContext::Mode).
  struct Outside {
    std::unordered_map<int64_t, Object*> objects;
    std::vector<std::shared_ptr<Asset>> assetSlots;
  };

  // None (after logging the one refusal message) when the document is refused. `label` names
  // the document in messages: "Scenes/Level1.scene.json".
  static std::shared_ptr<SceneDocument> Parse(std::string_view text, std::string label, Kind kind = Kind::Scene);
  static std::shared_ptr<SceneDocument> Load(const std::filesystem::path& file, std::string label,
                                             Kind kind = Kind::Scene);
  static std::shared_ptr<SceneDocument> FromJson(Json json, std::string label, Kind kind = Kind::Scene,
                                                 Outside outside = {});

  // Loads every referenced asset once (main thread). False after logging when one cannot be had.
  bool LoadAssets();
  // Creates the objects in `scene` (the active one when none) under `parent` inside a World
  // batch, so every Awake runs after all objects exist. False, with nothing created, when an
  // asset is missing. `roots` receives the created root objects in document order.
  bool Build(Scene* scene, Transform* parent = nullptr, std::vector<GameObject*>* roots = nullptr);

  const std::string& Label() const { return label_; }
  Kind GetKind() const { return kind_; }
  size_t ObjectCount() const { return objects_.size(); }

  // The objects under these roots (each root with its whole subtree), ids numbered from 1 in
  // hierarchy order.
  static Json Write(const std::vector<const GameObject*>& roots, WriteContext& ctx);
  static Json Write(const std::vector<const GameObject*>& roots);
  // Every root object of the scene.
  static Json WriteScene(const Scene& scene);
  // Two-space indented text; invalid UTF-8 in texts is replaced rather than refused.
  static std::string ToText(const Json& document);

 private:
  friend class ReadContext;
  struct FieldPlan {
    const FieldInfo* field;
    JsonValue value;  // in json_
  };
  struct ComponentPlan {
    const TypeInfo* type;
    int enabled = -1;  // -1 when not given
    std::vector<FieldPlan> fields;
  };
  struct ObjectPlan {
    int64_t id = 0;
    std::string name = "GameObject";
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    int parent = -1;  // index into objects_
    Vector3 position{};
    Quaternion rotation = Quaternion::Identity();
    Vector3 scale{1, 1, 1};
    std::vector<ComponentPlan> components;  // the transform is not listed
  };
  struct AssetNeed {
    std::string path;
    std::type_index type;
    std::string where;
  };

  SceneDocument() = default;
  static std::shared_ptr<SceneDocument> FromDocument(JsonDocument json, std::string label, Kind kind, Outside outside);
  bool Check(ReadContext& ctx);
  bool CheckObject(size_t index, const JsonValue& in, ReadContext& ctx);
  bool CheckTransform(const JsonValue& in, ObjectPlan& plan, ReadContext& ctx);
  bool CheckComponentTypes(size_t index, const JsonValue& list, ReadContext& ctx);
  bool CheckFields(size_t index, ReadContext& ctx);
  bool CheckParents(ReadContext& ctx);
  bool CheckPoses(ReadContext& ctx);
  // The component of an object (index 0 is the transform) in the check pass.
  const TypeInfo* ComponentTypeAt(size_t object, size_t position) const;
  size_t ComponentCountOf(size_t object) const { return objects_[object].components.size() + 1; }
  int IndexOf(int64_t id) const;
  void NeedAsset(const std::string& path, std::type_index type, std::string where);
  std::shared_ptr<Asset> LoadedAsset(const std::string& path, std::type_index type) const;

  JsonDocument json_;
  std::string label_;
  Kind kind_ = Kind::Scene;
  Outside outside_;
  std::vector<ObjectPlan> objects_;
  std::unordered_map<int64_t, int> index_;
  std::vector<AssetNeed> assets_;
  std::map<std::pair<std::string, std::type_index>, std::shared_ptr<Asset>> loaded_;
  bool assetsLoaded_ = false;
  // Set while building: the created objects by plan index.
  std::vector<GameObject*>* built_ = nullptr;
};

}  // namespace engine
