#pragma once
// The screen-cover group of FunctionHelper's static utilities. It joins FunctionHelper
// (storage/FunctionHelper.h) when the groups are merged; until then it lives in this class.
#include "engine/math/Color.h"
#include "engine/ui/Image.h"

namespace Veltor::NewUI {

class FunctionHelperImage {
 public:
  FunctionHelperImage() = delete;

  // A new full-screen image on a canvas of its own ("One shot canvas" / "One shot image") drawn
  // over everything; it catches no input. Transparent when `alpha`, else basicColor's own alpha.
  static engine::Image* InstantiateImage(engine::Color basicColor, bool alpha);
};

}  // namespace Veltor::NewUI
