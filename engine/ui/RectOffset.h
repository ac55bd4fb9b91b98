#pragma once
// Padding inside a rectangle, in canvas units.
namespace engine {

template <class T>
class TypeBuilder;

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int Horizontal() const { return left + right; }
  int Vertical() const { return top + bottom; }
  static void Reflect(TypeBuilder<RectOffset>& t);
};

}  // namespace engine
