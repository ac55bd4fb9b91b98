#pragma once
// A hidden window with a real GL context and the GL backend, for test suites that read pixels back.
#include <stdlib.h>

#include <memory>
#include <string>

#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace test_support {

// Empty when the window and the backend are up; otherwise why the suite's tests should skip.
inline std::string OpenOffscreenGL(int width, int height, engine::Window*& window,
                                   std::shared_ptr<engine::RenderBackend>& backend) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  window = new engine::Window();
  engine::WindowOptions o;
  o.width = width;
  o.height = height;
  o.hidden = true;
  o.vsync = false;
  if (!window->Open(o)) return "no GL context: " + window->Error();
  backend = engine::RenderBackend::CreateGL();
  return backend ? "" : "GL backend could not start (see log)";
}

inline void CloseOffscreenGL(engine::Window*& window, std::shared_ptr<engine::RenderBackend>& backend) {
  engine::Renderer::Uninstall();
  backend.reset();
  delete window;
  window = nullptr;
}

}  // namespace test_support
