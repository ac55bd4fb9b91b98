#pragma once
// A handle that stands for a scroll view's position (value 0..1) and visible share (size 0..1).
// Dragging the handle moves the value; pressing beside it pages one handle size towards the press;
// with numberOfSteps > 1 the value snaps to that many positions.
#include "engine/core/Event.h"
#include "engine/core/SceneEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  float value = 0;
  float size = 0.2f;
  int numberOfSteps = 0;
  SceneEvent onValueChanged;
  Event<float> valueChanged;

  float Value() const;
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float Size() const;
  void SetSize(float s);

  void OnPointerDown(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
  void OnMove(AxisEventData& e) override;
  void OnEnable() override;
  void LateUpdate() override;
  void OnRectTransformDimensionsChange() override { UpdateVisuals(); }

  static void Reflect(TypeBuilder<Scrollbar>& t);

 private:
  int Axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
  bool Reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
  float Snap(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& e);

  float shownValue_ = -1, shownSize_ = -1;
  Vector2 offset_;
  bool draggingHandle_ = false;
};

}  // namespace engine
