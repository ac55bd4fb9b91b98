#pragma once
// The game window with its GL context (3.3 core, else GLES 3.0), and the pump that turns the
// window's events into input, focus and quit requests.
#include <memory>
#include <string>

namespace engine {

struct WindowOptions {
  std::string title = "linegame";
  int width = 1280;
  int height = 720;
  bool fullScreen = false;
  bool resizable = true;
  bool vsync = true;
  bool hidden = false;
};

class Window {
 public:
  Window();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // False with Error() set when there is no display or no usable GL context. Under
  // SDL_VIDEODRIVER=offscreen a context exists without a display.
  bool Open(const WindowOptions& options = {});
  void Close();
  bool IsOpen() const;
  const std::string& Error() const { return error_; }

  // Feeds pending events to Input (mouse left button as finger 0, touches, keys, text),
  // Application (focus, quit) and the renderer's screen size.
  void PollEvents();
  void SwapBuffers();

  int Width() const;  // drawable pixels
  int Height() const;
  void SetTitle(const std::string& title);
  void SetFullScreen(bool fullScreen);
  bool IsFullScreen() const;
  void SetVSync(bool on);
  bool IsGles() const;
  // "OpenGL 3.3 ..." as the driver reports it.
  std::string GlVersion() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string error_;
};

}  // namespace engine
