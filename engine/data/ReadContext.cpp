/*
 * Reads references, asset references, method arguments and event lists out of parsed JSON, and
 * reports the first failure together with its place in the document. The same readers serve two
 * kinds of pass: outside Building() they check the input and note the assets it needs, and while
 * Building() they also hand out the built objects and loaded assets. ReadEvent relies on
 * ReadReference for the target's type and on ReadArgument for the value, which may itself be a
 * reference. Object, section and path are shared state that Where() joins into the message, so
 * they have to be set before a reader fails.
 */
#include "engine/data/ReadContext.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneEvent.h"
#include "engine/data/DataModule.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/SceneDocument.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

using namespace std::literals;
namespace {

// The wanted type may be unregistered; the fallback wording still completes "is not of type ...".
std::string TypeLabel(const RefKind& kind) {
  if (const TypeInfo* t = TypeRegistry::Find(kind.type)) return t->name;
  return "the field's type";
}

}  // namespace

ReadContext::ReadContext(SceneDocument& document, Pass pass) : doc_(&document), pass_(pass) {}
// Given a label instead of a document: Where() starts with the label, and without doc_ the readers
// below refuse references, assets and events other than null.
ReadContext::ReadContext(std::string label) : label_(std::move(label)), pass_(Pass::Build) {}

// Adds one path segment for the lifetime of the Scope. An early return drops it as well, and since
// Fail builds its message before that, the segment still shows in the error.
ReadContext::Scope::Scope(ReadContext& ctx, std::string segment) : ctx_(ctx) {
  ctx_.path_.push_back(std::move(segment));
}
ReadContext::Scope::~Scope() {
  // Removes whatever segment is last, so scopes must end in the reverse order of their creation.
  ctx_.path_.pop_back();
}

// Appended piecewise: g++ 12 misreads "[" + std::string as an overlapping copy at -O3.
ReadContext::Scope ReadContext::Index(size_t i) {
  std::string s(1, '[');
  s.append(std::to_string(i)).push_back(']');
  // Returned as a temporary, the Scope is constructed directly in the caller, so one push is met
  // by one pop.
  return Scope(*this, std::move(s));
}

// Key("hp") gives the segment ["hp"]. The leading bracket tells Where() to put no dot before it.
ReadContext::Scope ReadContext::Key(std::string_view key) {
  std::string s("[\"");
  s.append(key).append("\"]");
  return Scope(*this, std::move(s));
}

bool ReadContext::Fail(std::string_view detail) {
  // Later failures do not replace the first one, and the place is taken now, while the scopes
  // around the bad value are still open. The constant false lets callers write `return Fail(...)`.
  if (error_.empty()) error_ = Where() + ": " + std::string(detail);
  return false;
}

std::string_view ReadContext::KindName(const JsonValue& in) {
  return KindName(in.type());
}
std::string_view ReadContext::KindName(const Json& in) {
  return KindName(in.type());
}
std::string_view ReadContext::KindName(Json::value_t type) {
  switch (type) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "an integer";
    case Json::value_t::number_float:
      return "a number";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "a list";
    case Json::value_t::object:
      return "an object";
    case Json::value_t::binary:
      return "binary data";
    case Json::value_t::discarded:
      return "nothing";
  }
  return "something else";
}

std::string ReadContext::Expected(std::string_view what, const JsonValue& in) {
  return "expected " + std::string(what) + ", got " + std::string(KindName(in));
}
std::string ReadContext::Expected(std::string_view what, const Json& in) {
  return "expected " + std::string(what) + ", got " + std::string(KindName(in));
}

void ReadContext::SetObject(int64_t id, std::string_view name) {
  objectKind_ = ObjectKind::Id;
  objectId_ = id;
  objectName_.assign(name);
}
void ReadContext::SetObjectIndex(size_t index) {
  objectKind_ = ObjectKind::Index;
  // objectId_ holds either an id or a list index; objectKind_ decides how Where() prints it.
  objectId_ = static_cast<int64_t>(index);
}
// The section goes too, since it belongs to the object. SetObject leaves section_ alone, so
// without this call the old section would show up under the next object.
void ReadContext::ClearObject() {
  objectKind_ = ObjectKind::None;
  section_.clear();
}
void ReadContext::SetSection(std::string_view section) {
  section_.assign(section);
}
void ReadContext::SetComponentSection(std::string_view typeName) {
  section_.assign("component ").append(typeName);
}

// With label level, object 7 named Door, section "component Mover" and segments speed, [2] and x,
// the result is: level: object 7 "Door": component Mover: field "speed[2].x".
std::string ReadContext::Where() const {
  std::string w = doc_ ? doc_->label_ : label_;
  if (objectKind_ == ObjectKind::Id)
    w += ": object " + std::to_string(objectId_) + " \"" + objectName_ + "\"";
  else if (objectKind_ == ObjectKind::Index)
    w += ": objects[" + std::to_string(objectId_) + "]";
  if (!section_.empty()) w += ": " + section_;
  if (!path_.empty()) {
    w += ": field \"";
    for (size_t i = 0; i < path_.size(); ++i) {
      if (i > 0 && path_[i][0] != '[') w += '.';
      w += path_[i];
    }
    w += '"';
  }
  return w;
}

// Remembers answers per pair of type and wanted type in a short list searched from the front. Two
// kinds with the same `type` therefore share one answer, and kind.isA must not depend on anything
// else in the kind.
bool ReadContext::IsA(const TypeInfo& t, const RefKind& kind) {
  if (kind.any) return true;
  for (const IsACache& c : isA_)
    if (c.type == &t && c.wanted == kind.type) return c.result;
  bool r = kind.isA(t);
  isA_.push_back(IsACache{&t, kind.type, r});
  return r;
}

bool ReadContext::ReadReference(const Json& in, const RefKind& kind, Object*& out, const TypeInfo** type) {
  // The views passed on point into `copy`, which therefore has to live until the call has
  // returned.
  JsonDocument copy = JsonDocument::FromJson(in);
  return ReadReference(copy.Root(), kind, out, type);
}
bool ReadContext::ReadAsset(const Json& in, std::type_index type, std::shared_ptr<Asset>& out) {
  JsonDocument copy = JsonDocument::FromJson(in);
  return ReadAsset(copy.Root(), type, out);
}
bool ReadContext::ReadEvent(const Json& in, SceneEvent& out) {
  JsonDocument copy = JsonDocument::FromJson(in);
  return ReadEvent(copy.Root(), out);
}

// Resolves a reference to an object or to one of its components. Null is valid and leaves `out`
// null. Outside Building() a reference into the document also succeeds with `out` null, because
// only its validity and type are known then; callers must not take that for an empty reference.
bool ReadContext::ReadReference(const JsonValue& in, const RefKind& kind, Object*& out, const TypeInfo** type) {
  out = nullptr;
  if (type) *type = nullptr;
  if (in.is_null()) return true;
  const char* shape = kind.object ? R"(a reference {"ref": id})" : R"(a reference {"ref": id, "component": "Type"})";
  if (!in.is_object()) return Fail(Expected(shape, in));
  // Absent members are discarded values.
  JsonValue ref, comp, index;
  for (auto it = in.begin(); it != in.end(); ++it) {
    if (it.key() == "ref"sv)
      ref = it.value();
    else if (it.key() == "component"sv)
      comp = it.value();
    else if (it.key() == "index"sv)
      index = it.value();
    else
      return Fail("unknown key \"" + it.key() + "\" in a reference");
  }
  const bool hasComp = !comp.is_discarded();
  const bool hasIndex = !index.is_discarded();
  if (ref.is_discarded()) return Fail(std::string("expected ") + shape + ", got an object without \"ref\"");
  if (!ref.is_number_integer()) return Fail(Expected("an object id after \"ref\"", ref));
  int64_t id = ref.get<int64_t>();
  std::string_view compName;
  if (hasComp) {
    if (!comp.is_string()) return Fail(Expected("a type name after \"component\"", comp));
    compName = comp.text();
  }
  int64_t wantedIndex = 0;
  if (hasIndex) {
    // An unsigned number too large for int64_t turns negative in the conversion, so it is refused
    // here as well.
    if (!index.is_number_integer() || index.get<int64_t>() < 0)
      return Fail(Expected("a whole number 0 or more after \"index\"", index));
    wantedIndex = index.get<int64_t>();
  }
  if (kind.object && hasComp) return Fail("expected a reference to an object, got a reference to a component");
  // A kind that accepts anything follows the JSON: {"ref": 5} means the object itself, while
  // adding "component" means one of its components.
  bool wantObject = kind.object || (kind.any && !hasComp);
  if (wantObject && hasIndex) return Fail("\"index\" needs \"component\"");

  if (!doc_) return Fail("references have no place in this document");
  int idx = doc_->IndexOf(id);
  if (idx < 0) {
    // Ids the document does not hold may name live objects supplied from outside. These exist
    // already, so `out` is set in either pass.
    auto ext = doc_->outside_.objects.find(id);
    if (ext == doc_->outside_.objects.end()) return Fail("no object with id " + std::to_string(id));
    Object* o = ext->second;
    if (wantObject ? !dynamic_cast<GameObject*>(o) : !kind.matches(o))
      return Fail("object " + std::to_string(id) + " is not of type " + TypeLabel(kind));
    out = o;
    if (type) *type = TypeRegistry::FindFor(*o);
    return true;
  }

  const auto& plan = doc_->objects_[static_cast<size_t>(idx)];
  if (wantObject) {
    if (type) *type = TypeRegistry::Find(typeid(GameObject));
    // objects_ and built_ are parallel: the same index names an object's description and its built
    // instance.
    if (Building()) out = (*doc_->built_)[static_cast<size_t>(idx)];
    return true;
  }
  const TypeInfo* named = nullptr;
  if (hasComp) {
    named = TypeRegistry::Find(compName);
    if (!named) return Fail("unknown component type \"" + std::string(compName) + "\"");
    if (!IsA(*named, kind)) return Fail("component " + std::string(compName) + " is not of type " + TypeLabel(kind));
  }
  // Finds the match numbered wantedIndex, counting from 0. A named type must be met exactly, while
  // without a name any type that satisfies the kind counts. For components A, B, A with name A and
  // index 1, position 0 raises `seen` to 1, B is skipped, and the loop stops at position 2.
  size_t count = doc_->ComponentCountOf(static_cast<size_t>(idx));
  size_t pos = 0;
  int64_t seen = 0;
  for (; pos < count; ++pos) {
    const TypeInfo* t = doc_->ComponentTypeAt(static_cast<size_t>(idx), pos);
    // A component without a known type is passed over and does not use up an index.
    if (!t || (named ? t != named : !IsA(*t, kind))) continue;
    if (seen == wantedIndex) break;
    ++seen;
  }
  if (pos == count) {
    std::string what = named ? "component " + std::string(compName) : "component of type " + TypeLabel(kind);
    if (hasIndex) what += " at index " + std::to_string(wantedIndex);
    return Fail("object " + std::to_string(id) + " \"" + plan.name + "\" has no " + what);
  }
  // Reported in both passes, since ReadEvent looks up methods on it before any object is built.
  if (type) *type = doc_->ComponentTypeAt(static_cast<size_t>(idx), pos);
  // The built object's components must be in the order that ComponentTypeAt counts them, or `pos`
  // would pick a different one.
  if (Building()) out = (*doc_->built_)[static_cast<size_t>(idx)]->Components()[pos].get();
  return true;
}

// Reads {"asset": "path"}, or {"slot": n} when the document was given asset slots. Null is valid
// and leaves `out` empty, even without a document.
bool ReadContext::ReadAsset(const JsonValue& in, std::type_index type, std::shared_ptr<Asset>& out) {
  out.reset();
  if (in.is_null()) return true;
  if (!doc_) return Fail("assets have no place in this document");
  const char* shape = R"(an asset {"asset": "path"})";
  if (!in.is_object()) return Fail(Expected(shape, in));
  // The slot form must stand alone. With no slots supplied, or with a second key beside it, "slot"
  // falls through to the loop below and is refused as an unknown key.
  if (!doc_->outside_.assetSlots.empty() && in.size() == 1 && in.contains("slot")) {
    JsonValue s = in["slot"];
    // The kind is tested first so that the range comparison sees a real count: -1 and 1.5 both
    // fail. With 3 slots, 2 is the last accepted number.
    if (!s.is_number_unsigned() || s.get<uint64_t>() >= doc_->outside_.assetSlots.size())
      return Fail("no asset slot " + s.dump());
    out = doc_->outside_.assetSlots[s.get<size_t>()];
    return true;
  }
  JsonValue path;
  for (auto it = in.begin(); it != in.end(); ++it) {
    if (it.key() != "asset"sv) return Fail("unknown key \"" + it.key() + "\" in an asset reference");
    path = it.value();
  }
  if (path.is_discarded()) return Fail(std::string("expected ") + shape + ", got an object without \"asset\"");
  if (!path.is_string() || path.get_ref<const std::string&>().empty())
    return Fail(Expected("an asset path after \"asset\"", path));
  const std::string& p = path.get_ref<const std::string&>();
  if (!Building()) {
    if (Resources::Resolve(p, type).empty()) {
      // On the main thread Resources can say why in its own words.
      if (DataModule::OnMainThread()) Resources::Load(p, type);
      return Fail("missing asset \"" + p + "\"");
    }
    // Outside Building() nothing is handed out: path, type and current place go to NeedAsset, and
    // the building pass asks LoadedAsset for the same path and type.
    doc_->NeedAsset(p, type, Where());
    return true;
  }
  out = doc_->LoadedAsset(p, type);
  return true;
}

// Checks the JSON against the one argument kind the method takes and converts it. Apart from
// integers given for a float, kinds are not converted into one another: "1" or true does not pass
// for an Int.
bool ReadContext::ReadArgument(const JsonValue& in, const MethodInfo& m, const std::string& typeName,
                               PersistentCall::Argument& out) {
  auto wrong = [&](std::string_view got) {
    return Fail(typeName + "." + m.name + " takes " + ArgKindName(m.arg) + ", got " + std::string(got));
  };
  out = std::monostate{};
  if (in.is_discarded()) {  // no "argument" key
    // Leaving the key out keeps the monostate. An explicit null for a Reference takes the other
    // path and yields a Ref made from a null pointer.
    if (m.arg == ArgKind::None || m.arg == ArgKind::Reference) return true;
    return wrong("no argument");
  }
  switch (m.arg) {
    case ArgKind::None:
      if (in.is_null()) return true;
      return wrong(KindName(in));
    case ArgKind::Bool:
      if (!in.is_boolean()) return wrong(KindName(in));
      out = in.get<bool>();
      return true;
    case ArgKind::Int: {
      if (!in.is_number_integer()) return wrong(KindName(in));
      int v = 0;
      // The JSON integer may need 64 bits, and get<int>() would simply cast it. The codec can
      // refuse the value instead, and gets this context to report through.
      if (!FieldCodec<int>::Read(in, v, *this)) return false;
      out = v;
      return true;
    }
    case ArgKind::Float:
      if (!in.is_number()) return wrong(KindName(in));
      out = in.get<float>();
      return true;
    case ArgKind::String:
      if (!in.is_string()) return wrong(KindName(in));
      out = in.get<std::string>();
      return true;
    case ArgKind::Reference: {
      Object* o = nullptr;
      if (!ReadReference(in, m.refKind, o)) return false;
      out = Ref<Object>(o);
      return true;
    }
  }
  return false;
}

// Rebuilds the list of persistent calls from JSON. Each entry is checked in full in both passes
// but stored only while Building(). `out` is emptied first, and a failure part way leaves the
// calls read before it in place.
bool ReadContext::ReadEvent(const JsonValue& in, SceneEvent& out) {
  out.persistentCalls.clear();
  if (in.is_null()) return true;
  if (!doc_) return Fail("events have no place in this document");
  if (!in.is_array()) return Fail(Expected("a list of persistent calls", in));
  for (size_t i = 0; i < in.size(); ++i) {
    // Puts [i] into the path for everything that fails within this entry.
    auto scope = Index(i);
    JsonValue call = in[i];
    if (!call.is_object()) return Fail(Expected(R"(a persistent call {"target", "method", "argument"})", call));
    // Absent members are discarded values.
    JsonValue target, method, argument;
    for (auto it = call.begin(); it != call.end(); ++it) {
      if (it.key() == "target"sv)
        target = it.value();
      else if (it.key() == "method"sv)
        method = it.value();
      else if (it.key() == "argument"sv)
        argument = it.value();
      else
        return Fail("unknown key \"" + it.key() + "\" in a persistent call");
    }
    // ReadReference would accept null, but a call without a target has no type to look its method
    // up on.
    if (target.is_discarded() || target.is_null()) return Fail("a persistent call needs a \"target\"");
    if (!method.is_string()) return Fail("a persistent call needs a \"method\" name");
    Object* o = nullptr;
    const TypeInfo* type = nullptr;
    {
      // The inner block ends the scope, so errors about the method or the argument do not name the
      // target field.
      auto s = Field("target");
      if (!ReadReference(target, RefKind::AnyTarget(), o, &type)) return false;
      if (!type) return Fail("the target's type is not registered");
    }
    const std::string& name = method.get_ref<const std::string&>();
    // Looked up on the type rather than on an instance, so a wrong method name is found before the
    // objects exist.
    const MethodInfo* m = type->FindMethod(name);
    if (!m) {
      auto s = Field("method");
      return Fail(type->name + " has no scene-callable method \"" + name + "\"");
    }
    PersistentCall pc;
    {
      auto s = Field("argument");
      if (!ReadArgument(argument, *m, type->name, pc.argument)) return false;
    }
    if (Building()) {
      pc.target = Ref<Object>(o);
      pc.method = name;
      // Captures its own copies because `pc` is moved away afterwards. The target is fetched anew
      // at each call, and nothing happens when it yields null. `m` is a plain pointer, so the
      // type's method table must outlive the event.
      pc.call = [target = pc.target, m, arg = pc.argument] {
        if (Object* t = target.Get()) m->invoke(*t, arg);
      };
      out.persistentCalls.push_back(std::move(pc));
    }
  }
  return true;
}

}  // namespace engine
