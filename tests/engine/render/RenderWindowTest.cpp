// The window's event pump, through SDL's offscreen driver: events pushed into SDL come out as
// input, focus and quit.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/input/Input.h"
#include "engine/render/Window.h"

using namespace engine;

namespace {

TEST(RenderWindowTest, WithoutAUsableDisplayOpenSaysHowToRunHeadless) {
  const char* old = std::getenv("SDL_VIDEODRIVER");
  // Copied, because the setenv below may invalidate the pointer that getenv returned.
  std::string saved = old ? old : "";
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  Window w;
  EXPECT_FALSE(w.Open());
  EXPECT_NE(w.Error().find("SDL_VIDEODRIVER=offscreen"), std::string::npos) << w.Error();
  // From here old only tells whether the variable was set; an unset one has to end up unset, not
  // empty.
  if (old)
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_VIDEODRIVER");
}

TEST(RenderWindowTest, EventsBecomeTouchesKeysFocusAndQuit) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Window w;
  WindowOptions o;
  o.width = 200;
  o.height = 100;
  o.hidden = true;
  if (!w.Open(o)) GTEST_SKIP() << w.Error();
  FrameLoop::ResetWorld();
  Input::Install();
  // Input and Application keep static state, so leftovers from earlier tests are cleared before
  // events are pushed.
  Input::Reset();
  Application::ResetQuit();
  Application::SetFocused(true);

  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = SDL_PRESSED;
  e.button.x = 30;
  e.button.y = 10;
  SDL_PushEvent(&e);
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&k);
  // The order matters: PollEvents takes the events from SDL's queue, then the frame runs, and only
  // then is the input read.
  w.PollEvents();
  FrameLoop::RunFrame(1.0 / 60);
  ASSERT_EQ(Input::TouchCount(), 1);
  // The left mouse button acts as finger 0.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // SDL counts y from the top, so 10 in a window 100 high becomes 90.
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(30, 90));  // from the bottom-left
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));

  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&focus);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  w.PollEvents();
  // No frame was run since the push: focus and quit take effect within PollEvents.
  EXPECT_FALSE(Application::IsFocused());
  EXPECT_TRUE(Application::IsQuitRequested());
  Application::ResetQuit();
  Application::SetFocused(true);
  Input::Reset();
  FrameLoop::ResetWorld();
}

}  // namespace
