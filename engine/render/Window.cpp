/*
 * Owns an SDL window and its GL context and carries the window's state to the engine. Open tries a
 * GL 3.3 core context first and GLES 3.0 second, then sets vsync, attaches the event translator
 * and reports the drawable size to the renderer. From then on a frame polls events, draws and
 * swaps. The vsync setting is mirrored in QualitySettings, and a change on either side reaches the
 * other. Close undoes Open in reverse order and does nothing when no window is open.
 */
#include "engine/render/Window.h"

#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>

#include "WindowEvents.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {
const Logger kLog("Window");

// Mesa unloads its GL driver when the last display closes, before the sanitizer build's leak check
// runs at exit; the driver's globals then stop counting as roots and all they hold reads as leaked,
// from frames with no module name to suppress by. Leak-checked builds keep the driver loaded.
#if defined(__SANITIZE_ADDRESS__)
#define LINEGAME_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LINEGAME_LEAK_CHECKED 1
#endif
#endif
void KeepGLDriverLoadedForLeakCheck() {
#if defined(LINEGAME_LEAK_CHECKED)
  // The static makes this load happen once per process; a failed load only leaves the flag false.
  static const bool pinned = dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE) != nullptr;
  (void)pinned;
#endif
}
}  // namespace

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool gles = false;
  // -1 until SetVSync stores 0 or 1; SwapBuffers compares it with the quality setting.
  int vsync = -1;
  bool fullScreen = false;
  EventTranslator events;
};

Window::Window() : impl_(std::make_unique<Impl>()) {}
Window::~Window() {
  Close();
}

bool Window::IsOpen() const {
  return impl_->window != nullptr;
}

bool Window::Open(const WindowOptions& options) {
  if (IsOpen()) return true;
  error_.clear();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error_ = std::string("No display available (") + SDL_GetError() +
             "). To run without a display set SDL_VIDEODRIVER=offscreen, or run under xvfb-run.";
    kLog.Error(error_);
    return false;
  }
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  // Window and context are made together in each attempt, because SDL wants the GL attributes set
  // before the window is created. A failed attempt leaves impl_->window null, so IsOpen stays
  // false and the next attempt starts afresh.
  auto attempt = [&](bool gles) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // we draw offscreen and copy the colour in
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    impl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, flags);
    if (!impl_->window) return false;
    KeepGLDriverLoadedForLeakCheck();
    impl_->context = SDL_GL_CreateContext(impl_->window);
    if (!impl_->context) {
      SDL_DestroyWindow(impl_->window);
      impl_->window = nullptr;
      return false;
    }
    impl_->gles = gles;
    return true;
  };
  if (!attempt(false)) {
    // Saved now, because the second attempt may overwrite SDL's error text.
    std::string coreError = SDL_GetError();
    if (!attempt(true)) {
      error_ = "Cannot create a GL 3.3 core or GLES 3.0 context (" + coreError + "; " + SDL_GetError() + ")";
      kLog.Error(error_);
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return false;
    }
    kLog.Warning("GL 3.3 core unavailable (" + coreError + "); using GLES 3.0");
  }
  SDL_GL_MakeCurrent(impl_->window, impl_->context);
  impl_->fullScreen = options.fullScreen;
  QualitySettings::SetVSyncCount(options.vsync ? 1 : 0);
  SetVSync(options.vsync);
  impl_->events.frameTicks = SDL_GetTicks();
  impl_->events.frameTime = Time::UnscaledTime();
  int w = 0, h = 0;
  // The translator gets the size in window coordinates, the renderer the drawable size in pixels;
  // SDL treats these as separate measures.
  SDL_GetWindowSize(impl_->window, &w, &h);
  impl_->events.ScreenSize(w, h);
  impl_->events.Attach();
  Renderer::SetScreenSize(Width(), Height());
  kLog.Info(GlVersion());
  return true;
}

void Window::Close() {
  if (!impl_->window) return;
  // The translator is detached while the window still exists, and the context goes before the
  // window it was made for.
  impl_->events.Detach();
  SDL_GL_DeleteContext(impl_->context);
  SDL_DestroyWindow(impl_->window);
  impl_->context = nullptr;
  impl_->window = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::PollEvents() {
  if (!impl_->window) return;
  EventTranslator& ev = impl_->events;
  // Events since the last poll happened during the frame that began then.
  ev.frameTime = Time::UnscaledTime();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    ev.Translate(e);
    // SDL sends SIZE_CHANGED for resizes by the user and by the program alike, so full-screen
    // switches reach the renderer here too.
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
      Renderer::SetScreenSize(Width(), Height());
  }
  // Left for the next poll, as the moment from which its events count.
  ev.frameTicks = SDL_GetTicks();
}

void Window::SwapBuffers() {
  if (!impl_->window) return;
  // Picks up a vsync setting changed elsewhere. SetVSync writes 0 or 1 back, so a count of 2 turns
  // vsync on and becomes 1, and the next swap finds both equal.
  if (QualitySettings::VSyncCount() != impl_->vsync) SetVSync(QualitySettings::VSyncCount() > 0);
  SDL_GL_SwapWindow(impl_->window);
}

int Window::Width() const {
  int w = 0, h = 0;
  if (impl_->window) SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return w;
}
int Window::Height() const {
  int w = 0, h = 0;
  if (impl_->window) SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return h;
}

void Window::SetTitle(const std::string& title) {
  if (impl_->window) SDL_SetWindowTitle(impl_->window, title.c_str());
}

void Window::SetFullScreen(bool fullScreen) {
  if (!impl_->window || fullScreen == impl_->fullScreen) return;
  if (SDL_SetWindowFullscreen(impl_->window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    kLog.Error(std::string("cannot change full screen: ") + SDL_GetError());
    return;
  }
  // Recorded only once SDL has accepted the switch, so a failed one can be tried again.
  impl_->fullScreen = fullScreen;
}

bool Window::IsFullScreen() const {
  return impl_->fullScreen;
}

void Window::SetVSync(bool on) {
  if (!impl_->window) return;
  // Adaptive first (tears instead of stalling when late), then plain.
  if (on && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  if (!on) SDL_GL_SetSwapInterval(0);
  impl_->vsync = on ? 1 : 0;
  QualitySettings::SetVSyncCount(impl_->vsync);
}

bool Window::IsGles() const {
  return impl_->gles;
}

std::string Window::GlVersion() const {
  if (!impl_->context) return {};
  // Needs the context to be current; either string may come back null, which prints as a question
  // mark.
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return std::string(impl_->gles ? "OpenGL ES " : "OpenGL ") + (version ? version : "?") + " on " +
         (renderer ? renderer : "?");
}

}  // namespace engine
