#pragma once
// The rectangle a UI element covers, relative to its parent's rectangle: anchors in 0..1 of the
// parent, a pivot in 0..1 of itself, the pivot's offset from the anchor reference point and the
// size beyond the anchors' span, in canvas units. A root canvas covers the screen divided by its
// scale factor. The object's Transform adds rotation and scale about the pivot; its local position
// follows the anchored position (moving the Transform moves the anchored position too).
//
// The fields may be written directly: the computed rectangle is refreshed whenever it is read or
// the UI updates and its inputs (fields, parent rectangle, Transform) differ from the last time.
// A moved Transform shows in anchoredPosition from that refresh on.
// Stamp() changes exactly when the computed rectangle or placement changed.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

template <class T>
class TypeBuilder;
namespace ui_internal {
struct Access;
struct Roles;
}  // namespace ui_internal

class RectTransform final : public Component {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left, Right, Top, Bottom };

  RectTransform();
  ~RectTransform() override;

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};

  // Lower-left and upper-right corners relative to the anchors.
  Vector2 OffsetMin() const { return anchoredPosition - Vector2::Scale(sizeDelta, pivot); }
  Vector2 OffsetMax() const { return anchoredPosition + Vector2::Scale(sizeDelta, Vector2::One() - pivot); }
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);

  // The rectangle in its own space: x = -pivot.x * width, y = -pivot.y * height.
  Rect GetRect() const;
  Vector2 Size() const { return GetRect().Size(); }
  // Screen-pixel rectangle (origin bottom-left) given the parent's rectangle in the same space,
  // ignoring rotation and scale.
  Rect RectIn(const Rect& parent) const;

  // Own space → canvas root space (canvas units) and → screen pixels (overlay canvases; camera
  // canvases are drawn the same way for now).
  const Matrix4x4& LocalToCanvas() const;
  const Matrix4x4& LocalToScreen() const;
  // Corners bottom-left, top-left, top-right, bottom-right.
  void GetLocalCorners(std::array<Vector3, 4>& out) const;
  void GetWorldCorners(std::array<Vector3, 4>& out) const;  // screen pixels
  // The screen-pixel box around the world corners.
  Rect ScreenRect() const;

  void SetSizeWithCurrentAnchors(Axis axis, float size);
  void SetSizeWithCurrentAnchors(Vector2 size);
  // Anchors to one parent edge and places the element `inset` from it with the given size.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // The nearest RectTransform above (none for a root canvas or an element not under a canvas).
  RectTransform* ParentRect() const;
  uint64_t Stamp() const;
  // Refreshes now (also its ancestors) and returns whether anything changed since the last refresh.
  bool Refresh() const;

  static void Reflect(TypeBuilder<RectTransform>& t);

 private:
  struct Inputs {
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vector2 parentSize, parentPivot;
    uint64_t parentStamp = 0;
    Quaternion rotation;
    Vector3 scale, rootPosition;
    bool operator==(const Inputs&) const;
  };
  Inputs GatherInputs() const;
  void FollowTransform() const;

  mutable Inputs inputs_{};
  mutable bool valid_ = false;
  mutable uint64_t verifiedPass_ = 0;
  mutable uint64_t stamp_ = 0;
  mutable Rect rect_;
  mutable Vector3 writtenLocalPosition_{};
  mutable bool wroteLocalPosition_ = false;
  mutable Matrix4x4 toCanvas_ = Matrix4x4::Identity();
  mutable Matrix4x4 toScreen_ = Matrix4x4::Identity();
  Rect notifiedRect_{};
  mutable std::unique_ptr<ui_internal::Roles> roles_;
  mutable RectTransform* parentRect_ = nullptr;
  mutable uint64_t parentKey_ = 0, parentTopology_ = 0;
  friend struct ui_internal::Access;
};

}  // namespace engine
