#include "WindowEvents.h"

#include "engine/core/Application.h"
#include "engine/render/Renderer.h"

#if LINEGAME_HAVE_INPUT
#include "engine/input/Input.h"
#endif

namespace engine {

double EventTranslator::Stamp(Uint32 ticks) const {
  Uint32 since = ticks >= frameTicks ? ticks - frameTicks : 0;
  return frameTime + since / 1000.0;
}

void EventTranslator::ScreenSize(int width, int height) {
  windowWidth = width;
  windowHeight = height;
  Renderer::SetScreenSize(width, height);
#if LINEGAME_HAVE_INPUT
  Input::SetScreenSize(width, height);
#endif
}

#if LINEGAME_HAVE_INPUT
namespace {

KeyCode MapKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_RETURN:
      return KeyCode::Return;
    case SDLK_KP_ENTER:
      return KeyCode::KeypadEnter;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_AC_BACK:
      return KeyCode::Escape;  // the phone's back key
    default:
      return KeyCode::None;
  }
}

int SdlButton(Uint8 b) {
  return b == SDL_BUTTON_LEFT ? 0 : (b == SDL_BUTTON_RIGHT ? 1 : (b == SDL_BUTTON_MIDDLE ? 2 : -1));
}

}  // namespace
#endif

void EventTranslator::Translate(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      Application::Quit();
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::SetFocused(true);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Application::SetFocused(false);
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) ScreenSize(e.window.data1, e.window.data2);
      break;
#if LINEGAME_HAVE_INPUT
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;  // already seen as a touch
      int b = SdlButton(e.button.button);
      if (b < 0) break;
      Vector2 p(static_cast<float>(e.button.x), static_cast<float>(windowHeight - e.button.y));
      Input::InjectMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN, p, Stamp(e.button.timestamp));
      break;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      Vector2 p(static_cast<float>(e.motion.x), static_cast<float>(windowHeight - e.motion.y));
      Input::InjectMouseMove(p, Stamp(e.motion.timestamp));
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& f = e.tfinger;
      int id;
      auto it = fingers.find(f.fingerId);
      if (it != fingers.end()) {
        id = it->second;
      } else {
        if (e.type != SDL_FINGERDOWN) break;
        id = 0;  // the lowest free id, so the first finger down is finger 0
        auto taken = [&](int n) {
          for (auto& entry : fingers)
            if (entry.second == n) return true;
          return false;
        };
        while (taken(id)) ++id;
        fingers[f.fingerId] = id;
      }
      TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                         : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                  : TouchPhase::Moved;
      if (e.type == SDL_FINGERUP) fingers.erase(f.fingerId);
      Vector2 p(f.x * windowWidth, (1.0f - f.y) * windowHeight);
      Input::InjectTouch(id, phase, p, Stamp(f.timestamp));
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) break;
      KeyCode k = MapKey(e.key.keysym.sym);
      if (k != KeyCode::None) Input::InjectKey(k, e.type == SDL_KEYDOWN, Stamp(e.key.timestamp));
      break;
    }
    case SDL_TEXTINPUT:
      Input::InjectText(e.text.text);
      break;
#endif
    default:
      break;
  }
}

}  // namespace engine
