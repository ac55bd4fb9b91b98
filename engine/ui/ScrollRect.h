#pragma once
// A scroll view: the content rectangle moves inside the viewport (the object's own rectangle when
// no viewport is set) by dragging, by the wheel and by its scrollbars. Beyond an edge it follows the
// drag on a rubber band and springs back (elastic), stops at the edge (clamped) or goes anywhere
// (unrestricted); let go while moving, it glides on and slows down (inertia). Motion runs on real
// time, so a scroll view keeps working on a paused game.
#include "engine/core/Event.h"
#include "engine/core/SceneEvent.h"
#include "engine/math/Rect.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ScrollPhysics.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class RectTransform;
class Scrollbar;
template <class T>
class TypeBuilder;

class ScrollRect : public UiBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  // Canvas units a wheel step moves at sensitivity 1.
  static constexpr float kUnitsPerWheelStep = 20;

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  ScrollMovement movementType = ScrollMovement::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1;
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;
  SceneEvent onValueChanged;
  Event<Vector2> valueChanged;

  Vector2 Velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = Vector2::Zero(); }
  bool Dragging() const { return dragging_; }

  // 0..1 on each axis: 0 shows the left / bottom end of the content, 1 the right / top end.
  Vector2 NormalizedPosition() const;
  void SetNormalizedPosition(Vector2 p);
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float v);
  void SetVerticalNormalizedPosition(float v);

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  static void Reflect(TypeBuilder<ScrollRect>& t);

 private:
  RectTransform* View() const;
  float Scale() const;
  // Viewport and content in canvas units (screen pixels over the canvas scale).
  bool Bounds(Rect& view, Rect& contentRect) const;
  Vector2 Offset(Vector2 delta) const;
  void SetContentPosition(Vector2 p);
  void SetAxisNormalized(int axis, float v);
  void UpdateScrollbars();
  void HookScrollbars();
  void UnhookScrollbars();

  Vector2 velocity_;
  Rect lastView_, lastContent_;
  bool dragging_ = false;
  Vector2 pointerStart_;
  Vector2 contentStart_;
  Vector2 previousPosition_;
  bool hasPrevious_ = false;
  Scrollbar* hookedH_ = nullptr;
  Scrollbar* hookedV_ = nullptr;
  EventToken tokenH_ = 0, tokenV_ = 0;
};

}  // namespace engine
