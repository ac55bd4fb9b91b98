#pragma once
// A value between minValue and maxValue set by dragging along the slider or by the arrows along
// its direction (a tenth of the range per press, one for whole numbers). The fill rectangle's
// anchors grow from the start edge to the value; the handle's anchors sit at it.
#include "engine/core/Event.h"
#include "engine/core/SceneEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  float value = 0;  // as authored; Value() is the clamped one
  SceneEvent onValueChanged;
  Event<float> valueChanged;

  float Value() const;
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float NormalizedValue() const;
  void SetNormalizedValue(float n);
  // Clamped to the range and, for whole numbers, rounded.
  float ClampValue(float v) const;

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
  void OnMove(AxisEventData& e) override;
  void OnEnable() override;
  void LateUpdate() override;
  void OnRectTransformDimensionsChange() override { UpdateVisuals(); }

  static void Reflect(TypeBuilder<Slider>& t);

 private:
  int Axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
  bool Reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
  float StepSize() const { return wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f; }
  void Set(float v, bool notify);
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& e);
  RectTransform* DragArea() const;

  float shownValue_ = -1e30f;
  Vector2 offset_;
};

}  // namespace engine
