#pragma once
// The UI components of one object, sorted by what the UI update does with them. Found with one
// pass of casts and kept until the object's component list changes (its key), so the per-frame
// walk does no casting.
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {
class Behaviour;
class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;
class ICanvasRaycastFilter;
class ILayoutController;
class ILayoutElement;
class ILayoutIgnorer;
class ILayoutWatch;
class Mask;
class RectMask;
class RectTransform;
class UiBehaviour;
class UiBlur;
}  // namespace engine

namespace engine::ui_internal {

template <class T>
struct Part {
  T* part;
  const Behaviour* behaviour;  // none: always on
  bool On() const;
};

struct Roles {
  uint64_t key = 0;
  Canvas* canvas = nullptr;
  Mask* mask = nullptr;
  RectMask* rectMask = nullptr;
  std::vector<CanvasGroup*> groups;
  std::vector<Graphic*> graphics;
  std::vector<const UiBlur*> blurs;  // per graphic: itself when it is a blur element
  std::vector<UiBehaviour*> uiBehaviours;
  std::vector<Part<ILayoutElement>> elements;
  std::vector<Part<ILayoutController>> selfControllers, controllers;
  std::vector<ILayoutWatch*> watches;
  std::vector<Part<const ILayoutIgnorer>> ignorers;
  // The children's rectangles (none for a child without one), in child order.
  uint64_t childKey = 0;
  std::vector<RectTransform*> children;
  bool Layout() const { return !elements.empty() || !selfControllers.empty() || !controllers.empty(); }
};

// Changes when a component is added to or removed from the object.
uint64_t ComponentKey(const GameObject& go);
const Roles& RolesOf(const RectTransform& rt);
const std::vector<RectTransform*>& ChildRects(const RectTransform& rt);
// Counts canvases and rectangles made and destroyed, so cached hierarchy answers know to look again.
uint64_t& Topology();

}  // namespace engine::ui_internal
