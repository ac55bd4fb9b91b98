/*
 * Turns live values into the JSON of a document, with one WriteContext shared by a whole write.
 * Objects given an id through AssignId count as written, so ids must be assigned before references
 * to them are written. WriteEvent leans on WriteReference for targets and object arguments. The
 * mode decides what happens to anything that leaves the written set: Document writes null and
 * counts the loss, Copy records it in side tables for the reader.
 */
#include "engine/data/WriteContext.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneEvent.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
namespace {

// JSON has no number for these, so they become strings. NaN is tested first because it fails v > 0
// and would come out as "-Infinity".
Json NonFinite(double v) {
  if (std::isnan(v)) return "NaN";
  return v > 0 ? "Infinity" : "-Infinity";
}

std::string TypeNameOf(const Component& c) {
  if (const TypeInfo* t = TypeRegistry::FindFor(c)) return t->name;
  return c.TypeName();
}

}  // namespace

Json WriteContext::Float(float value) {
  if (!std::isfinite(value)) return NonFinite(value);
  // The shortest decimal that reads back as this float, so 0.1f is written as 0.1.
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof(buf), value);
  *r.ptr = '\0';
  // Widening 0.1f directly would give 0.10000000149011612; going through the short text gives the
  // double 0.1.
  return std::strtod(buf, nullptr);
}

Json WriteContext::Double(double value) {
  if (!std::isfinite(value)) return NonFinite(value);
  return value;
}

int64_t WriteContext::IdOf(const GameObject* object) const {
  auto it = ids_.find(object);
  return it == ids_.end() ? 0 : it->second;
}

Json WriteContext::WriteReference(const Object* target) {
  if (!target || !target->IsAlive()) return nullptr;
  const auto* g = dynamic_cast<const GameObject*>(target);
  const auto* c = g ? nullptr : dynamic_cast<const Component*>(target);
  if (!g && !c) return nullptr;
  // A component has no id of its own: it is written as its owner's id plus its type name.
  const GameObject* owner = g ? g : c->GetGameObject();
  int64_t id = IdOf(owner);
  if (id == 0) {
    if (mode_ == Mode::Document) {
      ++dropped_;
      return nullptr;
    }
    auto it = outsideIds_.find(target);
    if (it == outsideIds_.end()) {
      // Pre-decrement makes the first outside target -1 and the next -2. The key is the target
      // itself, so a repeated reference reuses its id.
      int64_t outside = --nextOutsideId_;  // negative: never an id of the written objects
      it = outsideIds_.emplace(target, outside).first;
      outside_[outside] = const_cast<Object*>(target);
    }
    Json out = {{"ref", it->second}};
    if (c) out["component"] = TypeNameOf(*c);
    return out;
  }
  Json out = {{"ref", id}};
  if (!c) return out;
  const TypeInfo* type = TypeRegistry::FindFor(*c);
  out["component"] = TypeNameOf(*c);
  // Counts earlier components of the same registered type: the third of its kind gets index 2,
  // while the first gets no index.
  int64_t index = 0;
  for (const auto& other : owner->Components()) {
    if (other.get() == c) break;
    if (type && TypeRegistry::FindFor(*other) == type) ++index;
  }
  if (index > 0) out["index"] = index;
  return out;
}

Json WriteContext::WriteAsset(const std::shared_ptr<Asset>& asset) {
  if (!asset) return nullptr;
  if (mode_ == Mode::Copy) {
    // One slot per call, so an asset referenced twice takes two slots.
    assetSlots_.push_back(asset);
    return Json{{"slot", assetSlots_.size() - 1}};
  }
  if (asset->Path().empty()) {
    ++dropped_;
    return nullptr;
  }
  return Json{{"asset", asset->Path()}};
}

Json WriteContext::WriteEvent(const SceneEvent& event) {
  Json out = Json::array();
  for (const PersistentCall& pc : event.persistentCalls) {
    if (pc.method.empty()) continue;
    // A call whose target is gone (or outside the written objects) does nothing: leave it out.
    Json target = WriteReference(pc.target.Get());
    if (target.is_null()) continue;
    Json call = Json::object();
    call["target"] = std::move(target);
    call["method"] = pc.method;
    std::visit(
        [&](const auto& a) {
          using A = std::decay_t<decltype(a)>;
          if constexpr (std::is_same_v<A, std::monostate>) {
          } else if constexpr (std::is_same_v<A, float>) {
            call["argument"] = Float(a);
          } else if constexpr (std::is_same_v<A, Ref<Object>>) {
            // Unlike a lost target, a lost object argument is written as null and the call stays.
            call["argument"] = WriteReference(a.Get());
          } else {
            call["argument"] = a;
          }
        },
        pc.argument);
    out.push_back(std::move(call));
  }
  return out;
}

}  // namespace engine
