#pragma once
// One pass over a document. The reader checks a document completely (the check pass) before it
// creates anything, then reads it again into the created objects (the build pass). Codecs run in
// both passes: in the check pass references and assets are validated but read as none.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/data/TypeInfo.h"

namespace engine {

class Asset;
class SceneDocument;
class SceneEvent;

class ReadContext {
 public:
  enum class Pass { Check, Build };

  ReadContext(SceneDocument& document, Pass pass);
  // A data document (a tool's or a setting's own format): plain values only, read in one pass;
  // references, assets and events are refused. `label` names the file in messages.
  explicit ReadContext(std::string label);
  ReadContext(const ReadContext&) = delete;
  ReadContext& operator=(const ReadContext&) = delete;

  bool Building() const { return pass_ == Pass::Build; }
  // A tool's or a setting's own document rather than a scene or template.
  bool ReadingDataDocument() const { return doc_ == nullptr; }

  // Records the first failure, with the current location in front; returns false so that codecs
  // can `return ctx.Fail(...)`.
  bool Fail(std::string_view detail);
  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }
  // "expected <what>, got <kind of in>".
  static std::string Expected(std::string_view what, const JsonValue& in);
  static std::string Expected(std::string_view what, const Json& in);
  // "a string", "a list", "an integer", ...
  static std::string_view KindName(const JsonValue& in);
  static std::string_view KindName(const Json& in);
  static std::string_view KindName(Json::value_t type);

  // Field path inside a component: nested struct fields, list indices and map keys.
  class Scope {
   public:
    Scope(ReadContext& ctx, std::string segment);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    ReadContext& ctx_;
  };
  Scope Field(std::string_view name) { return Scope(*this, std::string(name)); }
  Scope Index(size_t i);
  Scope Key(std::string_view key);

  // {"ref": id} or {"ref": id, "component": "Type", "index": n}, or null. `out` is none in the
  // check pass (unless the target lives outside the document). `type` receives the target's
  // registered type when asked for.
  bool ReadReference(const JsonValue& in, const RefKind& kind, Object*& out, const TypeInfo** type = nullptr);
  // {"asset": "Prefabs/X"} or null, loaded by the asset type `type`.
  bool ReadAsset(const JsonValue& in, std::type_index type, std::shared_ptr<Asset>& out);
  // A list of persistent calls.
  bool ReadEvent(const JsonValue& in, SceneEvent& out);
  // The same for codecs written against engine::Json (the value is copied first).
  bool ReadReference(const Json& in, const RefKind& kind, Object*& out, const TypeInfo** type = nullptr);
  bool ReadAsset(const Json& in, std::type_index type, std::shared_ptr<Asset>& out);
  bool ReadEvent(const Json& in, SceneEvent& out);

  // Location, set by the document reader.
  void SetObject(int64_t id, std::string_view name);
  void SetObjectIndex(size_t index);
  void ClearObject();
  void SetSection(std::string_view section);            // "transform", "component MainLine", "components[2]"
  void SetComponentSection(std::string_view typeName);  // "component <typeName>"
  void ClearSection() { section_.clear(); }
  // The current location as the message prefix ("Scenes/A.scene.json: object 3 \"Wall\": ...").
  std::string Where() const;

 private:
  bool ReadArgument(const JsonValue& in, const MethodInfo& method, const std::string& typeName,
                    PersistentCall::Argument& out);

  SceneDocument* doc_ = nullptr;
  std::string label_;  // of a data document
  Pass pass_;
  std::string error_;
  // The location parts are kept raw and worded by Where(): setting them happens for every
  // object and component, failing at most once.
  enum class ObjectKind { None, Index, Id };
  ObjectKind objectKind_ = ObjectKind::None;
  int64_t objectId_ = 0;  // or the list index
  std::string objectName_;
  std::string section_;
  std::vector<std::string> path_;
  // (type, wanted type) pairs already tested, so base-class tests stay cheap.
  struct IsACache {
    const TypeInfo* type;
    std::type_index wanted;
    bool result;
  };
  std::vector<IsACache> isA_;
  bool IsA(const TypeInfo& t, const RefKind& kind);
};

}  // namespace engine
