#pragma once
// The display of a game without a window: it only remembers what it was told.
#include "storage/settings/GameDisplay.h"

namespace Veltor::NewUI {

class RememberedDisplay final : public GameDisplay {
 public:
  bool FullScreen() const override { return fullScreen_; }
  void SetFullScreen(bool fullScreen) override { fullScreen_ = fullScreen; }
  ScreenResolution Current() const override { return current_; }
  void SetSize(int width, int height) override;
  std::vector<ScreenResolution> Supported() const override;

 private:
  bool fullScreen_ = false;
  ScreenResolution current_{1280, 720, 60};
};

}  // namespace Veltor::NewUI
