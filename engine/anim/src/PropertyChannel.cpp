/*
 * Maps a component type and property name to a channel on a game object, and reads or writes that
 * channel as a float. Resolve picks the kind once, so Read and Write just switch on it. All writes
 * go through WriteChannels, which gathers the axes of each transform vector, sets the vectors, and
 * changes active states at the end.
 */
#include "PropertyChannel.h"

#include <string>

namespace engine {
namespace {

// Accepts only a name ending in a dot and one of x, y or z. "localPosition.y" has its dot at 13
// and a length of 15, so the base is "localPosition" and the axis 'y' - 'x' = 1.
bool Split(std::string_view property, std::string_view& base, int& axis) {
  auto dot = property.rfind('.');
  if (dot == std::string_view::npos || dot + 2 != property.size()) return false;
  char c = property[dot + 1];
  if (c < 'x' || c > 'z') return false;
  axis = c - 'x';
  base = property.substr(0, dot);
  return true;
}

Vector3 Get(Transform* t, PropertyChannel::Kind k) {
  switch (k) {
    case PropertyChannel::Kind::Position:
      return t->LocalPosition();
    case PropertyChannel::Kind::Euler:
      return t->LocalEulerAngles();
    default:
      return t->LocalScale();
  }
}
void Set(Transform* t, PropertyChannel::Kind k, const Vector3& v) {
  switch (k) {
    case PropertyChannel::Kind::Position:
      t->SetLocalPosition(v);
      break;
    case PropertyChannel::Kind::Euler:
      t->SetLocalEulerAngles(v);
      break;
    default:
      t->SetLocalScale(v);
  }
}

}  // namespace

PropertyChannel PropertyChannel::Resolve(GameObject* object, std::string_view type, std::string_view property) {
  PropertyChannel c;
  if (!object) return c;
  // Set before the property is known, so a failed lookup returns a channel that has an object but
  // Kind::None; check Valid(), not the object alone.
  c.object = object;
  if (type == "GameObject" && (property == "m_IsActive" || property == "active")) {
    c.kind = Kind::Active;
    return c;
  }
  if (type == "Transform") {
    std::string_view base;
    int axis = 0;
    if (Split(property, base, axis)) {
      c.axis = axis;
      if (base == "localPosition" || base == "m_LocalPosition") c.kind = Kind::Position;
      if (base == "localEulerAngles" || base == "m_LocalEulerAngles" || base == "localEulerAnglesRaw")
        c.kind = Kind::Euler;
      if (base == "localScale" || base == "m_LocalScale") c.kind = Kind::Scale;
      // A Transform property with an unrecognised base still has Kind::None and goes on to the
      // registered properties below.
      if (c.kind != Kind::None) return c;
    }
  }
  if (const auto* a = AnimatableProperties::Find(type, property)) {
    c.kind = Kind::Custom;
    c.accessor = a;
  }
  return c;
}

// Gives 0 when the object is gone, which a caller can't tell from a real 0 without asking Valid().
float PropertyChannel::Read() const {
  GameObject* g = object.Get();
  if (!g) return 0;
  switch (kind) {
    case Kind::Position:
    case Kind::Euler:
    case Kind::Scale:
      return Get(g->GetTransform(), kind)[axis];
    case Kind::Active:
      return g->ActiveSelf() ? 1.0f : 0.0f;
    case Kind::Custom:
      return accessor && accessor->get ? accessor->get(*g) : 0.0f;
    default:
      return 0;
  }
}

void PropertyChannel::Write(float value) const {
  // Writing one axis this way reads the vector back to keep the other two. The pointer to this
  // channel is used only during the call.
  WriteChannels({ChannelValue{this, value}});
}

void WriteChannels(const std::vector<ChannelValue>& values) {
  struct Pending {
    Transform* t;
    PropertyChannel::Kind kind;
    Vector3 v;
    bool set[3];
  };
  std::vector<Pending> pending;
  std::vector<std::pair<GameObject*, bool>> actives;
  for (const ChannelValue& cv : values) {
    const PropertyChannel& c = *cv.channel;
    GameObject* g = c.object.Get();
    if (!g) continue;
    switch (c.kind) {
      case PropertyChannel::Kind::Position:
      case PropertyChannel::Kind::Euler:
      case PropertyChannel::Kind::Scale: {
        Transform* t = g->GetTransform();
        Pending* p = nullptr;
        // Position, Euler and Scale of the same transform are separate entries, as each has its
        // own setter. The pointer isn't kept past this value, because a later push_back can move
        // the entries.
        for (auto& e : pending)
          if (e.t == t && e.kind == c.kind) p = &e;
        if (!p) {
          pending.push_back(Pending{t, c.kind, {}, {false, false, false}});
          p = &pending.back();
        }
        // When two values name the same axis, the later one wins.
        p->v[c.axis] = cv.value;
        p->set[c.axis] = true;
        break;
      }
      case PropertyChannel::Kind::Active:
        // Blended values lie between 0 and 1, so the state flips above the midpoint; exactly 0.5
        // counts as inactive.
        actives.emplace_back(g, cv.value > 0.5f);
        break;
      case PropertyChannel::Kind::Custom:
        // Custom setters run at once, before the gathered transform vectors are set.
        if (c.accessor && c.accessor->set) c.accessor->set(*g, cv.value);
        break;
      default:
        break;
    }
  }
  for (Pending& p : pending) {
    // Axes without a value keep their current one: writing only y = 5 on (1, 2, 3) sets (1, 5, 3).
    // A complete vector skips the read.
    if (!(p.set[0] && p.set[1] && p.set[2])) {
      Vector3 current = Get(p.t, p.kind);
      for (int i = 0; i < 3; ++i)
        if (!p.set[i]) p.v[i] = current[i];
    }
    Set(p.t, p.kind, p.v);
  }
  // Activation last: it may run lifecycle calls that read the pose.
  for (auto& [g, on] : actives)
    if (g->ActiveSelf() != on) g->SetActive(on);
}

}  // namespace engine
