#pragma once
// FunctionHelper's screen cover, used by the flow triggers.
#include "engine/math/Color.h"

namespace engine {
class Image;
}

namespace Veltor::NewUI {

class FunctionHelperImage {
 public:
  FunctionHelperImage() = delete;

  // A new full-screen image on a canvas of its own ("One shot canvas" / "One shot image") drawn
  // over everything; it catches no input. Transparent when `alpha`, else basicColor's own alpha.
  static engine::Image* InstantiateImage(engine::Color basicColor, bool alpha);
};

}  // namespace Veltor::NewUI
