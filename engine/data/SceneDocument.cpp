/*
 * Turns a JSON scene or template into live game objects, and live objects back into JSON. Reading
 * goes through FromDocument, which checks the whole document into a list of object plans and
 * returns null after logging the first failure. Build then works from those plans: it loads the
 * assets, creates objects, links parents, adds components and finally reads the field values, so
 * references can find their targets. Object and component positions in the plans match the order
 * of the document's lists, and the check, lookup and build steps all index by them. Write walks
 * hierarchies from their roots, numbers the objects, then emits the same format that Check
 * accepts.
 */
#include "engine/data/SceneDocument.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/TagsAndLayers.h"
#include "engine/core/World.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/ReadContext.h"
#include "engine/data/TypeRegistry.h"
#include "engine/data/WriteContext.h"

namespace engine {
namespace {
const Logger kLog("SceneDocument");
}  // namespace

using namespace std::literals;
namespace {

// The demangler allocates its result with malloc, so it is released with free, which also accepts
// null. If demangling fails, the raw name is returned. With the Itanium ABI, N6engine4DoorE
// becomes engine::Door.
std::string Demangled(const std::type_info& t) {
  int status = 0;
  char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && d ? d : t.name();
  std::free(d);
  return out;
}

std::string Quoted(const std::string& s) {
  return "\"" + s + "\"";
}

}  // namespace

// Returns null after logging when the text is not valid JSON or when the check fails. The empty
// last argument means that this document has no outside objects.
std::shared_ptr<SceneDocument> SceneDocument::Parse(std::string_view text, std::string label, Kind kind) {
  JsonDocument json;
  std::string error;
  if (!JsonDocument::TryParse(text, json, error)) {
    kLog.Error(label + ": " + error);
    return nullptr;
  }
  return FromDocument(std::move(json), std::move(label), kind, {});
}

// Binary mode hands the bytes to the parser without newline translation. An unreadable file gives
// null, as a failed parse does.
std::shared_ptr<SceneDocument> SceneDocument::Load(const std::filesystem::path& file, std::string label, Kind kind) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    kLog.Error(label + ": cannot read the file");
    return nullptr;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str(), std::move(label), kind);
}

std::shared_ptr<SceneDocument> SceneDocument::FromJson(Json json, std::string label, Kind kind, Outside outside) {
  return FromDocument(JsonDocument::FromJson(json), std::move(label), kind, std::move(outside));
}

// The shared end of Parse, Load and FromJson. The members are filled before the context is made
// because checking works on this document. It is handed out only if Check succeeds, which is what
// lets Build use the plans without validating them again.
std::shared_ptr<SceneDocument> SceneDocument::FromDocument(JsonDocument json, std::string label, Kind kind,
                                                           Outside outside) {
  std::shared_ptr<SceneDocument> doc(new SceneDocument());
  doc->json_ = std::move(json);
  doc->label_ = std::move(label);
  doc->kind_ = kind;
  doc->outside_ = std::move(outside);
  ReadContext ctx(*doc, ReadContext::Pass::Check);
  if (!doc->Check(ctx)) {
    kLog.Error(ctx.Error());
    return nullptr;
  }
  return doc;
}

// Maps a document id to a position in objects_, or -1 when the id is unknown. Ids are free-form
// integers, so they must not be used as positions themselves.
int SceneDocument::IndexOf(int64_t id) const {
  auto it = index_.find(id);
  return it == index_.end() ? -1 : it->second;
}

// Position 0 stands for the transform, which is not in the plan's component list, so listed
// components are shifted by one: position 1 is components[0]. The caller must pass an object index
// and a position that exist.
const TypeInfo* SceneDocument::ComponentTypeAt(size_t object, size_t position) const {
  if (position == 0) return TypeRegistry::Find(typeid(Transform));
  return objects_[object].components[position - 1].type;
}

// Records a path and type pair once. A repeated need keeps the location of the first, and that is
// the location LoadAssets names if loading fails.
void SceneDocument::NeedAsset(const std::string& path, std::type_index type, std::string where) {
  for (const AssetNeed& a : assets_)
    if (a.type == type && a.path == path) return;
  assets_.push_back(AssetNeed{path, type, std::move(where)});
}

// Gives null until LoadAssets has stored this pair. The type is part of the key, so one path can
// be held as two asset types.
std::shared_ptr<Asset> SceneDocument::LoadedAsset(const std::string& path, std::type_index type) const {
  auto it = loaded_.find({path, type});
  return it == loaded_.end() ? nullptr : it->second;
}

// Fills the plans in stages whose order matters: first all ids and names, then each object's
// content, then the parent chains, the world poses and last the component fields. The first
// failure ends the check with false.
bool SceneDocument::Check(ReadContext& ctx) {
  const JsonValue root = json_.Root();
  if (!root.is_object()) return ctx.Fail(ReadContext::Expected("a JSON object at the top level", root));
  // Absent members are discarded values.
  JsonValue format, objects;
  // Walking the members instead of looking up two names is what lets a misspelled or extra key be
  // refused.
  for (auto it = root.begin(); it != root.end(); ++it) {
    if (it.key() == "format"sv)
      format = it.value();
    else if (it.key() == "objects"sv)
      objects = it.value();
    else
      return ctx.Fail("unknown key " + Quoted(it.key()) + " at the top level");
  }
  if (format.is_discarded()) return ctx.Fail("missing \"format\" (expected 1)");
  if (!format.is_number_integer() || format.get<int64_t>() != 1)
    return ctx.Fail("unsupported format " + format.dump() + " (expected 1)");
  if (objects.is_discarded()) return ctx.Fail("missing \"objects\"");
  if (!objects.is_array()) return ctx.Fail(ReadContext::Expected("a list after \"objects\"", objects));

  // Sized once up front, so the plan at position i belongs to the list entry i and references to
  // plans stay valid through the check.
  objects_.resize(objects.size());
  index_.reserve(objects.size());
  for (size_t i = 0; i < objects.size(); ++i) {
    const JsonValue o = objects[i];
    // Until the id is read, failures are located by list position; SetObject below switches to id
    // and name.
    ctx.SetObjectIndex(i);
    if (!o.is_object()) return ctx.Fail(ReadContext::Expected("an object", o));
    auto id = o.find("id");
    if (id == o.end()) return ctx.Fail("missing \"id\"");
    if (!id->is_number_integer()) return ctx.Fail("\"id\": " + ReadContext::Expected("an integer", *id));
    ObjectPlan& plan = objects_[i];
    plan.id = id->get<int64_t>();
    if (auto name = o.find("name"); name != o.end()) {
      if (!name->is_string()) return ctx.Fail("\"name\": " + ReadContext::Expected("a string", *name));
      plan.name = name->get_ref<const std::string&>();
    }
    ctx.SetObject(plan.id, plan.name);
    // emplace leaves an existing entry alone and returns it. If entries 0 and 3 both have id 7,
    // the second attempt yields position 0, and the message names that earlier object.
    auto [it, fresh] = index_.emplace(plan.id, static_cast<int>(i));
    if (!fresh)
      return ctx.Fail("duplicate id " + std::to_string(plan.id) + ", already used by object " +
                      Quoted(objects_[static_cast<size_t>(it->second)].name));
  }
  // Runs only after the first loop has indexed all ids, so a parent may stand later in the list
  // than its child.
  for (size_t i = 0; i < objects_.size(); ++i)
    if (!CheckObject(i, objects[i], ctx)) return false;
  // Must come before CheckPoses, whose walk up the parents would not end on a cycle.
  if (!CheckParents(ctx)) return false;
  if (!CheckPoses(ctx)) return false;
  ctx.ClearObject();
  if (kind_ == Kind::Template) {
    size_t roots = 0;
    // A negative parent marks a root. With parent cycles already ruled out, one root means that
    // all objects form a single tree.
    for (const ObjectPlan& p : objects_) roots += p.parent < 0 ? 1 : 0;
    if (roots != 1) return ctx.Fail("a template needs exactly one root object, found " + std::to_string(roots));
  }
  // Fields come last because by now the id index and all component lists are complete, so a field
  // can be checked against objects and components later in the document.
  for (size_t i = 0; i < objects_.size(); ++i)
    if (!CheckFields(i, ctx)) return false;
  ctx.ClearObject();
  return true;
}

// Reads one object's members into its plan in whatever order they appear. Members that are absent
// leave the plan's defaults in place, and an unknown key is an error.
bool SceneDocument::CheckObject(size_t index, const JsonValue& o, ReadContext& ctx) {
  ObjectPlan& plan = objects_[index];
  ctx.SetObject(plan.id, plan.name);
  for (auto it = o.begin(); it != o.end(); ++it) {
    const std::string& key = it.key();
    const JsonValue& v = it.value();
    auto fail = [&](const std::string& detail) { return ctx.Fail(Quoted(key) + ": " + detail); };
    // Both were read and validated by the first loop in Check.
    if (key == "id"sv || key == "name"sv) continue;
    if (key == "tag"sv) {
      if (!v.is_string()) return fail(ReadContext::Expected("a string", v));
      if (!Tags::Exists(v.get_ref<const std::string&>())) return fail("unknown tag " + Quoted(v.get<std::string>()));
      plan.tag = v.get_ref<const std::string&>();
    } else if (key == "layer"sv) {
      // A layer may be given by name or by number. Both end as a number in the plan; a number must
      // lie in 0..31, so 31 passes and 32 is refused before the narrowing cast.
      if (v.is_string()) {
        int layer = LayerMask::NameToLayer(v.get_ref<const std::string&>());
        if (layer < 0) return fail("unknown layer " + Quoted(v.get<std::string>()));
        plan.layer = layer;
      } else if (v.is_number_integer()) {
        int64_t layer = v.get<int64_t>();
        if (layer < 0 || layer > 31) return fail("layer " + std::to_string(layer) + " is outside 0..31");
        plan.layer = static_cast<int>(layer);
      } else {
        return fail(ReadContext::Expected("a layer number or name", v));
      }
    } else if (key == "active"sv) {
      if (!v.is_boolean()) return fail(ReadContext::Expected("a boolean", v));
      plan.active = v.get<bool>();
    } else if (key == "parent"sv) {
      // Null is the same as leaving the key out: the object stays a root. Write emits null for
      // roots, so this form has to be accepted.
      if (v.is_null()) continue;
      if (!v.is_number_integer()) return fail(ReadContext::Expected("an object id or null", v));
      // The plan stores the list position, not the id. With ids 40 and 12 in that order, a parent
      // of 12 is stored as 1.
      int p = IndexOf(v.get<int64_t>());
      if (p < 0) return fail("no object with id " + std::to_string(v.get<int64_t>()));
      // Only the direct case is caught here; longer loops need all parents known and are left to
      // CheckParents.
      if (static_cast<size_t>(p) == index) return fail("an object cannot be its own parent");
      plan.parent = p;
    } else if (key == "transform"sv) {
      if (!v.is_object()) return fail(ReadContext::Expected("an object", v));
      if (!CheckTransform(v, plan, ctx)) return false;
    } else if (key == "components"sv) {
      if (!v.is_array()) return fail(ReadContext::Expected("a list", v));
      if (!CheckComponentTypes(index, v, ctx)) return false;
    } else {
      return ctx.Fail("unknown key " + Quoted(key));
    }
  }
  return true;
}

// The codecs write straight into the plan, so a transform that lists only a position keeps the
// plan's default rotation and scale. Build later applies these values without reading the JSON
// again.
bool SceneDocument::CheckTransform(const JsonValue& in, ObjectPlan& plan, ReadContext& ctx) {
  ctx.SetSection("transform");
  for (auto it = in.begin(); it != in.end(); ++it) {
    // Puts the key on the location path for this iteration only; the destructor takes it off
    // before the next key.
    auto scope = ctx.Field(it.key());
    bool ok = true;
    if (it.key() == "position"sv)
      ok = FieldCodec<Vector3>::Read(it.value(), plan.position, ctx);
    else if (it.key() == "rotation"sv)
      ok = FieldCodec<Quaternion>::Read(it.value(), plan.rotation, ctx);
    else if (it.key() == "scale"sv)
      ok = FieldCodec<Vector3>::Read(it.value(), plan.scale, ctx);
    else
      ok = ctx.Fail("unknown key; a transform has \"position\", \"rotation\" and \"scale\"");
    if (!ok) return false;
  }
  ctx.ClearSection();
  return true;
}

// Resolves the type and field names of an object's components and stores the raw values. The
// values themselves are not checked until CheckFields.
bool SceneDocument::CheckComponentTypes(size_t index, const JsonValue& list, ReadContext& ctx) {
  ObjectPlan& plan = objects_[index];
  plan.components.reserve(list.size());
  for (size_t k = 0; k < list.size(); ++k) {
    const JsonValue c = list[k];
    // The position locates failures until the type name is known; after that the section names the
    // type.
    ctx.SetSection("components[" + std::to_string(k) + "]");
    if (!c.is_object()) return ctx.Fail(ReadContext::Expected("an object", c));
    auto typeKey = c.find("type");
    if (typeKey == c.end()) return ctx.Fail("missing \"type\"");
    if (!typeKey->is_string()) return ctx.Fail("\"type\": " + ReadContext::Expected("a string", *typeKey));
    const std::string& typeName = typeKey->get_ref<const std::string&>();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type) return ctx.Fail("unknown component type " + Quoted(typeName));
    ctx.SetComponentSection(typeName);
    // A type without a create function cannot be instantiated by Build, so it is refused here. The
    // transform gets its own message because it has a separate block in the object.
    if (!type->create) {
      if (type->type == std::type_index(typeid(Transform)))
        return ctx.Fail("the transform is written in the object's \"transform\" block");
      return ctx.Fail("this type cannot be listed as a component");
    }
    ComponentPlan cp;
    cp.type = type;
    cp.fields.reserve(c.size());
    for (auto it = c.begin(); it != c.end(); ++it) {
      if (it.key() == "type"sv) continue;
      if (it.key() == "enabled"sv) {
        if (!type->behaviour) return ctx.Fail("\"enabled\": only behaviours have an enabled flag");
        if (!it.value().is_boolean()) return ctx.Fail("\"enabled\": " + ReadContext::Expected("a boolean", it.value()));
        // Stores 1 or 0. Build acts only on 0, so an explicit true has the same effect as leaving
        // the flag out.
        cp.enabled = it.value().get<bool>() ? 1 : 0;
        continue;
      }
      // Pairs the value with its field description, so neither CheckFields nor Build has to look
      // the name up again. Fields not listed are never touched by Build and keep what the created
      // component has.
      const FieldInfo* f = type->FindField(it.key());
      if (!f) return ctx.Fail("unknown field " + Quoted(it.key()));
      cp.fields.push_back(FieldPlan{f, it.value()});
    }
    plan.components.push_back(std::move(cp));
  }
  ctx.ClearSection();
  return true;
}

// Detects loops by walking up from each object and marking the way. Objects already marked 2 end a
// walk early, so each object joins a chain only once and the work stays linear.
bool SceneDocument::CheckParents(ReadContext& ctx) {
  // 1: on the chain being walked, 2: known to end at a root.
  std::vector<char> state(objects_.size(), 0);
  std::vector<size_t> chain;
  for (size_t i = 0; i < objects_.size(); ++i) {
    chain.clear();
    int j = static_cast<int>(i);
    while (j >= 0 && state[static_cast<size_t>(j)] == 0) {
      state[static_cast<size_t>(j)] = 1;
      chain.push_back(static_cast<size_t>(j));
      j = objects_[static_cast<size_t>(j)].parent;
    }
    // Reaching a 1 means that the walk has met its own chain. If object 0 has parent 1 and object
    // 1 has parent 0, the walk marks 0, then 1, and arrives at 0 again, which is reported.
    if (j >= 0 && state[static_cast<size_t>(j)] == 1) {
      const ObjectPlan& p = objects_[static_cast<size_t>(j)];
      ctx.SetObject(p.id, p.name);
      return ctx.Fail("\"parent\": the chain of parents comes back to this object");
    }
    // The walk ended at a root or at an object known to reach one, so the whole chain is settled.
    for (size_t c : chain) state[c] = 2;
  }
  return true;
}

// Computes the world matrix of each object as parent times local and refuses any entry beyond a
// float. It relies on CheckParents having passed.
bool SceneDocument::CheckPoses(ReadContext& ctx) {
  // Each value fits a float, but scales multiply down a chain of parents: a world pose past a
  // float's range turns into infinities in the scene graph and the physics engine. The world
  // matrices are composed in double, where no document of floats overflows.
  constexpr double kLimit = std::numeric_limits<float>::max();
  struct Pose {
    double m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    bool known = false;
  };
  std::vector<Pose> poses(objects_.size());
  std::vector<size_t> chain;
  for (size_t i = 0; i < objects_.size(); ++i) {
    chain.clear();
    // Collects the object and its ancestors up to the nearest one whose pose is already known, so
    // shared ancestors are computed once.
    for (int j = static_cast<int>(i); j >= 0 && !poses[static_cast<size_t>(j)].known;
         j = objects_[static_cast<size_t>(j)].parent)
      chain.push_back(static_cast<size_t>(j));
    // From the top of the chain down, so each parent is known before its child.
    for (auto c = chain.rbegin(); c != chain.rend(); ++c) {
      const ObjectPlan& p = objects_[*c];
      Pose local;
      const Quaternion& q = p.rotation;
      double x = q.x, y = q.y, z = q.z, w = q.w;
      // The rotation formula below needs a unit quaternion. An all-zero one skips the division,
      // and the formula then gives the identity matrix.
      if (double n = std::sqrt(x * x + y * y + z * z + w * w); n > 0) x /= n, y /= n, z /= n, w /= n;
      const double r[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)},
                              {2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)},
                              {2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)}};
      const double scale[3] = {p.scale.x, p.scale.y, p.scale.z};
      const double position[3] = {p.position.x, p.position.y, p.position.z};
      for (int row = 0; row < 3; ++row) {
        // Scaling the columns of the rotation applies scale first, then rotation; the position
        // fills the fourth column.
        for (int col = 0; col < 3; ++col) local.m[row][col] = r[row][col] * scale[col];
        local.m[row][3] = position[row];
      }
      Pose& world = poses[*c];
      if (p.parent < 0) {
        world = local;
      } else {
        // Already computed and within the limit, since a failing parent would have returned. That
        // bounds the products: about 3.4e38 squared is near 1.2e77, far inside a double.
        const Pose& up = poses[static_cast<size_t>(p.parent)];
        for (int row = 0; row < 3; ++row)
          for (int col = 0; col < 4; ++col) {
            // The fourth matrix row is implied to be 0 0 0 1, so only the position column adds the
            // parent's own position. An unrotated parent at x 10 with scale 2 puts a child at x 3
            // at 10 + 2 * 3 = 16.
            double v = col == 3 ? up.m[row][3] : 0;
            for (int k = 0; k < 3; ++k) v += up.m[row][k] * local.m[k][col];
            world.m[row][col] = v;
          }
      }
      world.known = true;
      // The comparison is written negated so that a NaN entry also counts as not fitting. Columns
      // 0 to 2 report as scale and column 3 as position. Two nested scales of 1e30 give 1e60 and
      // fail as scale.
      bool scaleFits = true, positionFits = true;
      for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
          if (!(std::fabs(world.m[row][col]) <= kLimit)) (col == 3 ? positionFits : scaleFits) = false;
      if (!scaleFits || !positionFits) {
        ctx.SetObject(p.id, p.name);
        ctx.SetSection("transform");
        // When both are out of range, the scale is the one named.
        return ctx.Fail(std::string(scaleFits ? "the position" : "the scale") +
                        ", taken with the parents' transforms, is outside the range of a float");
      }
    }
  }
  return true;
}

// Runs each listed field's check function, which validates the value without a component to write
// to. Location is set only for components that list fields.
bool SceneDocument::CheckFields(size_t index, ReadContext& ctx) {
  const ObjectPlan& plan = objects_[index];
  for (const ComponentPlan& cp : plan.components) {
    if (cp.fields.empty()) continue;
    ctx.SetObject(plan.id, plan.name);
    ctx.SetComponentSection(cp.type->name);
    for (const FieldPlan& f : cp.fields) {
      auto scope = ctx.Field(f.field->name);
      if (!f.field->check(f.value, ctx)) return false;
    }
  }
  return true;
}

// Loads what NeedAsset recorded. It stops at the first failure and leaves the flag unset, so a
// later call tries again but skips the assets already in loaded_. After a full success, further
// calls return at once.
bool SceneDocument::LoadAssets() {
  if (assetsLoaded_) return true;
  for (const AssetNeed& need : assets_) {
    if (loaded_.count({need.path, need.type})) continue;
    std::shared_ptr<Asset> a = Resources::Load(need.path, need.type);
    if (!a) {
      kLog.Error(need.where + ": asset " + Quoted(need.path) + " could not be loaded");
      return false;
    }
    loaded_[{need.path, need.type}] = std::move(a);
  }
  assetsLoaded_ = true;
  return true;
}

// Creates one new set of objects from the plans and can be called repeatedly. Document roots go
// under the given parent if there is one. On failure it returns false and leaves the roots list
// empty.
bool SceneDocument::Build(Scene* scene, Transform* parent, std::vector<GameObject*>* roots) {
  if (roots) roots->clear();
  // Done before the batch opens and before any object exists, so a missing asset leaves the world
  // untouched.
  if (!LoadAssets()) return false;
  World& world = World::Get();
  // From here on, both ways out must call EndBatch.
  world.BeginBatch();
  std::vector<GameObject*> built(objects_.size());
  // All objects are created before any is parented, because a parent may come later in the list
  // than its child.
  for (size_t i = 0; i < objects_.size(); ++i) {
    const ObjectPlan& p = objects_[i];
    GameObject* g = GameObject::Create(p.name, scene);
    // The setters are called only when the plan differs from Untagged, layer 0 and active.
    if (p.tag != "Untagged"sv) g->SetTag(p.tag);
    if (p.layer != 0) g->SetLayer(p.layer);
    Transform* t = g->GetTransform();
    t->SetTypeName("Transform");
    t->SetLocalPositionAndRotation(p.position, p.rotation);
    t->SetLocalScale(p.scale);
    if (!p.active) g->SetActive(false);
    built[i] = g;
  }
  // In list order, so that children keep the order of the document.
  for (size_t i = 0; i < objects_.size(); ++i) {
    const ObjectPlan& p = objects_[i];
    if (p.parent >= 0)
      built[i]->GetTransform()->SetParent(built[static_cast<size_t>(p.parent)]->GetTransform(), false);
    else if (parent)
      built[i]->GetTransform()->SetParent(parent, false);
  }
  // A flat list in object order, then component order. All components are added before any field
  // is read, so a reference can point to a component further on.
  std::vector<Component*> components;
  for (size_t i = 0; i < objects_.size(); ++i)
    for (const ComponentPlan& cp : objects_[i].components) {
      std::unique_ptr<Component> c = cp.type->create();
      c->SetTypeName(cp.type->name);
      Component* raw = built[i]->AddComponent(std::move(c));
      if (cp.enabled == 0)
        if (auto* b = dynamic_cast<Behaviour*>(raw)) b->SetEnabled(false);
      components.push_back(raw);
    }

  // Exposes the objects to the build pass by list position. It points to a local vector, so it
  // must be cleared before this method returns.
  built_ = &built;
  ReadContext ctx(*this, ReadContext::Pass::Build);
  bool ok = true;
  size_t next = 0;
  for (size_t i = 0; i < objects_.size() && ok; ++i) {
    const ObjectPlan& p = objects_[i];
    for (const ComponentPlan& cp : p.components) {
      // The counter has to advance before the empty-field skip, or later components would be
      // paired with the wrong plan. With two components on object 0 and one on object 1, they are
      // entries 0, 1 and 2.
      Component* c = components[next++];
      if (cp.fields.empty()) continue;
      ctx.SetObject(p.id, p.name);
      ctx.SetComponentSection(cp.type->name);
      void* self = cp.type->self(c);
      for (const FieldPlan& f : cp.fields) {
        auto scope = ctx.Field(f.field->name);
        // Stores the result and leaves the field loop on failure; the check after it and the outer
        // loop condition end the other two loops.
        if (!(ok = f.field->read(f.value, self, ctx))) break;
      }
      if (!ok) break;
    }
  }
  built_ = nullptr;

  // Only the document's own roots are collected, including those placed under the given parent.
  // The failure path destroys through them, and the success path returns them.
  std::vector<GameObject*> top;
  for (size_t i = 0; i < objects_.size(); ++i)
    if (objects_[i].parent < 0) top.push_back(built[i]);
  if (!ok) {
    // The check pass makes this unreachable short of the assets changing underfoot. Objects made in
    // an open batch cannot be freed at once; keep them asleep and let the end of the frame take them.
    kLog.Error(ctx.Error());
    for (GameObject* g : top) {
      g->SetActive(false);
      Destroy(g);
    }
    world.EndBatch();
    return false;
  }
  world.EndBatch();
  if (roots) *roots = std::move(top);
  return true;
}

// Works in two steps: it collects and numbers all objects, then writes them. The numbering must be
// finished first, because a field may refer to an object written later. Null or dead roots are
// skipped.
Json SceneDocument::Write(const std::vector<const GameObject*>& roots, WriteContext& ctx) {
  std::vector<const GameObject*> order;
  std::vector<const GameObject*> stack;
  for (const GameObject* root : roots) {
    if (!root || !root->IsAlive()) continue;
    stack.push_back(root);
    while (!stack.empty()) {
      const GameObject* g = stack.back();
      stack.pop_back();
      order.push_back(g);
      const auto& children = g->GetTransform()->Children();
      // Pushed in reverse so that the first child is popped first. A root R with children A and B,
      // where A has a child C, gives the order R, A, C, B with ids 1 to 4.
      for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back((*it)->GetGameObject());
    }
  }
  for (size_t i = 0; i < order.size(); ++i) ctx.AssignId(order[i], static_cast<int64_t>(i + 1));

  Json objects = Json::array();
  for (size_t i = 0; i < order.size(); ++i) {
    const GameObject* g = order[i];
    const Transform* t = g->GetTransform();
    Json o = Json::object();
    o["id"] = static_cast<int64_t>(i + 1);
    o["name"] = g->Name();
    o["tag"] = g->Tag();
    o["layer"] = g->Layer();
    o["active"] = g->ActiveSelf();
    // Ids start at 1, which leaves 0 to mean no parent. A parent for which the context gives 0 is
    // written as null, making the object a root in the document.
    int64_t parent = t->Parent() ? ctx.IdOf(t->Parent()->GetGameObject()) : 0;
    o["parent"] = parent ? Json(parent) : Json(nullptr);
    Json transform = Json::object();
    transform["position"] = FieldCodec<Vector3>::Write(t->LocalPosition(), ctx);
    transform["rotation"] = FieldCodec<Quaternion>::Write(t->LocalRotation(), ctx);
    transform["scale"] = FieldCodec<Vector3>::Write(t->LocalScale(), ctx);
    o["transform"] = std::move(transform);
    Json components = Json::array();
    for (const auto& c : g->Components()) {
      // The transform is among the object's components but has its own block, and
      // CheckComponentTypes refuses it in this list.
      if (c.get() == t) continue;
      const TypeInfo* type = TypeRegistry::FindFor(*c);
      // Without a create function the type could not be read back, so the component is left out
      // with a warning and the rest is still written.
      if (!type || !type->create) {
        // typeid on a reference to a polymorphic object gives the actual derived type, not
        // Component.
        const Component& component = *c;
        kLog.WarningF("a component of unregistered type {} on \"{}\" is not written", Demangled(typeid(component)),
                      g->Name());
        continue;
      }
      Json cj = Json::object();
      cj["type"] = type->name;
      // Written for behaviours only, since the check rejects the flag on other types.
      if (const auto* b = dynamic_cast<const Behaviour*>(c.get())) cj["enabled"] = b->Enabled();
      const void* self = type->self(c.get());
      for (const FieldInfo& f : type->fields) cj[f.name] = f.write(self, ctx);
      components.push_back(std::move(cj));
    }
    o["components"] = std::move(components);
    objects.push_back(std::move(o));
  }
  Json doc = Json::object();
  doc["format"] = 1;
  doc["objects"] = std::move(objects);
  return doc;
}

// Uses a fresh context, so ids start over with each call, and reports dropped references as one
// total. Callers that need the context afterwards use the other overload.
Json SceneDocument::Write(const std::vector<const GameObject*>& roots) {
  WriteContext ctx;
  Json doc = Write(roots, ctx);
  if (ctx.DroppedReferences() > 0)
    kLog.WarningF("{} reference(s) to objects or assets outside the written objects were written as null",
                  ctx.DroppedReferences());
  return doc;
}

Json SceneDocument::WriteScene(const Scene& scene) {
  std::vector<const GameObject*> roots;
  for (GameObject* g : scene.GetRootGameObjects()) roots.push_back(g);
  return Write(roots);
}

// Indents by two spaces and keeps non-ASCII characters as they are. Invalid UTF-8 is replaced with
// U+FFFD; the library's default handler would throw instead.
std::string SceneDocument::ToText(const Json& document) {
  return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace engine
