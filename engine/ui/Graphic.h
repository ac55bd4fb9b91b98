#pragma once
// Base of the UI elements that draw: a colour and whether pointer ray casts see it. A graphic
// draws only below a canvas; subclasses say what they draw as quads in screen pixels.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

class Canvas;
class RectTransform;
class Texture;
template <class T>
class TypeBuilder;

class Graphic : public Behaviour {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  struct Quad {
    Rect rect;  // screen pixels, origin bottom-left
    Color color;
    const Texture* texture = nullptr;  // none: plain colour
  };
  // What the graphic draws this frame, with the canvas groups' alpha applied.
  virtual void Populate(std::vector<Quad>& out) const = 0;

  // The object's RectTransform, added when missing.
  RectTransform* GetRectTransform();
  Rect ScreenRect() const;
  // The nearest canvas at or above the object; none when the graphic is not under a canvas.
  Canvas* GetCanvas() const;
  // The colour as drawn: alpha multiplied by the canvas groups above.
  Color DrawnColor() const;

  void Awake() override;
  static void Reflect(TypeBuilder<Graphic>& t);
};

}  // namespace engine
