/*
 * Keeps an object's components, tag, layer and active state. The object owns its components, while
 * creation, reports of added components and changes of effective active state, and searches all go
 * through the World. Tags are checked against the Tags registry, and an undefined one is logged as
 * an error rather than thrown.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TagsAndLayers.h"
#include "engine/core/World.h"

namespace engine {
namespace {
const Logger kLog("GameObject");
uint64_t layerChanges = 0;
}  // namespace

GameObject* GameObject::Create(std::string name, Scene* scene) {
  return World::Get().CreateObject(std::move(name), scene);
}

// The transform goes in directly, without ComponentAdded, so it is the first component; transform_
// only borrows what components_ owns.
GameObject::GameObject(std::string name, Scene* scene) : Object(std::move(name)), scene_(scene) {
  auto t = std::make_unique<Transform>();
  t->gameObject_ = this;
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  // Handles must read as none before the components go, which happens after this body ends.
  MarkDead();
  // Children are owned by the world and destroyed first; nothing to unlink here but our parent.
  if (transform_ && transform_->parent_) transform_->parent_->RemoveChild(transform_);
}

void GameObject::SetTag(std::string_view tag) {
  if (!Tags::Exists(tag)) {
    kLog.ErrorF("Tag: {} is not defined.", tag);
    return;
  }
  tag_ = std::string(tag);
}

bool GameObject::CompareTag(std::string_view tag) const {
  if (tag == tag_) return true;
  if (!Tags::Exists(tag)) kLog.ErrorF("Tag: {} is not defined.", tag);
  return false;
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    kLog.ErrorF("A game object can only be in one layer. The layer needs to be in the range [0...31]; got {}", layer);
    return;
  }
  if (layer != layer_) ++layerChanges;
  layer_ = layer;
}

uint64_t GameObject::LayerChanges() {
  return layerChanges;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

// An object is effectively active when its own flag and its parent's effective state are both
// true. Turning on a child of an inactive parent gives true && false, which equals the stored
// false, so nothing is reported and its subtree is not walked. Otherwise the World hears of this
// object before its children.
void GameObject::RefreshActiveInHierarchy() {
  Transform* parent = transform_->Parent();
  bool now = activeSelf_ && (!parent || parent->GetGameObject()->activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  World::Get().ActiveChanged(this, now);
  // Index and size are read afresh on each pass, so a child list that changes meanwhile leaves no
  // stale iterator.
  for (size_t i = 0; i < transform_->Children().size(); ++i)
    transform_->Children()[i]->GetGameObject()->RefreshActiveInHierarchy();
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  World::Get().ComponentAdded(c);
  return c;
}

// Ownership passes to the caller, so dropping the result destroys the component; null means it was
// not in this object.
std::unique_ptr<Component> GameObject::TakeComponent(Component* c) {
  auto it = std::find_if(components_.begin(), components_.end(), [&](auto& p) { return p.get() == c; });
  if (it == components_.end()) return nullptr;
  std::unique_ptr<Component> taken = std::move(*it);
  components_.erase(it);
  return taken;
}

GameObject* GameObject::Find(std::string_view name) {
  GameObject* found = nullptr;
  World::Get().ForEachObject([&](GameObject& g) {
    // The visitor cannot stop the walk, so the guard keeps the first match.
    if (!found && g.ActiveInHierarchy() && g.Name() == name) found = &g;
  });
  return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  auto all = FindGameObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  if (!Tags::Exists(tag)) {
    kLog.ErrorF("Tag: {} is not defined.", tag);
    return out;
  }
  World::Get().ForEachObject([&](GameObject& g) {
    if (g.ActiveInHierarchy() && g.Tag() == tag) out.push_back(&g);
  });
  return out;
}

}  // namespace engine
