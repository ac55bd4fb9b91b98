#pragma once
// The settings' view of the game's desktop window: full screen through the window, its size and the
// display's modes through the windowing library.
#include "engine/render/Window.h"
#include "storage/settings/GameDisplay.h"

namespace app {

class DesktopDisplay final : public Veltor::NewUI::GameDisplay {
 public:
  explicit DesktopDisplay(engine::Window& window) : window_(window) {}

  bool FullScreen() const override;
  void SetFullScreen(bool fullScreen) override;
  Veltor::NewUI::ScreenResolution Current() const override;
  void SetSize(int width, int height) override;
  std::vector<Veltor::NewUI::ScreenResolution> Supported() const override;

 private:
  engine::Window& window_;
};

}  // namespace app
