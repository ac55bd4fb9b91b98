/*
 * Stores a size only when both sides are positive; after SetSize(0, 720) the earlier size stays
 * whole.
 */
#include "storage/settings/RememberedDisplay.h"

namespace Veltor::NewUI {

void RememberedDisplay::SetSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  current_.width = width;
  current_.height = height;
}

std::vector<ScreenResolution> RememberedDisplay::Supported() const {
  return CommonSizes({1920, 1080, 60}, current_);
}

}  // namespace Veltor::NewUI
