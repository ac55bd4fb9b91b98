/*
 * Turns SDL events into calls on Application and Input, converting positions to a y-up origin at
 * the bottom left and SDL ticks to the engine's frame time. Attach hands Input its clipboard and
 * text-input callbacks, Translate handles one event at a time, and Detach takes the callbacks
 * back. The window size must be known through ScreenSize before pointer events arrive, because
 * Translate uses it to flip y and to scale touches. Without LINEGAME_HAVE_INPUT only quit, focus
 * and size events have an effect.
 */
#include "WindowEvents.h"

#include "engine/core/Application.h"
#include "engine/render/Renderer.h"

#if LINEGAME_HAVE_INPUT
#include "engine/input/Input.h"
#endif

namespace engine {

// Places an event relative to the frame: with frameTicks 1000 and frameTime 5.0, tick 1016 gives
// 5.016. Earlier ticks are held at frameTime, since the unsigned subtraction would otherwise wrap
// to about 49 days. frameTicks and frameTime must be taken at the same moment.
double EventTranslator::Stamp(Uint32 ticks) const {
  Uint32 since = ticks >= frameTicks ? ticks - frameTicks : 0;
  return frameTime + since / 1000.0;
}

// Keeps a copy for Translate and passes the size on, so that events, rendering and input agree on
// one screen.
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

// The range cases rely on both enums numbering letters, digits and function keys in sequence:
// SDLK_c is SDLK_a + 2 and so becomes A + 2. Key symbols follow the user's keyboard layout, not
// the physical position. None means unmapped, and Translate drops such keys.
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
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_HOME:
      return KeyCode::Home;
    case SDLK_END:
      return KeyCode::End;
    case SDLK_PAGEUP:
      return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
      return KeyCode::PageDown;
    case SDLK_INSERT:
      return KeyCode::Insert;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    case SDLK_LGUI:
      return KeyCode::LeftCommand;
    case SDLK_RGUI:
      return KeyCode::RightCommand;
    default:
      return KeyCode::None;
  }
}

// Maps face buttons by position, so SDL's A is the south button whatever is printed on the pad.
// Buttons without a case, such as the shoulders, give None and are ignored.
KeyCode MapControllerButton(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      return KeyCode::GamepadSouth;
    case SDL_CONTROLLER_BUTTON_B:
      return KeyCode::GamepadEast;
    case SDL_CONTROLLER_BUTTON_X:
      return KeyCode::GamepadWest;
    case SDL_CONTROLLER_BUTTON_Y:
      return KeyCode::GamepadNorth;
    case SDL_CONTROLLER_BUTTON_START:
      return KeyCode::GamepadStart;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return KeyCode::GamepadDpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return KeyCode::GamepadDpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return KeyCode::GamepadDpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return KeyCode::GamepadDpadRight;
    default:
      return KeyCode::None;
  }
}

// SDL counts left, middle, right from 1, while the result is 0 left, 1 right, 2 middle. Extra
// buttons give -1, which the caller skips.
int SdlButton(Uint8 b) {
  return b == SDL_BUTTON_LEFT ? 0 : (b == SDL_BUTTON_RIGHT ? 1 : (b == SDL_BUTTON_MIDDLE ? 2 : -1));
}

}  // namespace
#endif

void EventTranslator::Attach() {
#if LINEGAME_HAVE_INPUT
  // Without controller support the keyboard and mouse still work.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  InputPlatform p;
  p.getClipboard = [] {
    // SDL hands over memory that the caller must free, so the text is copied first. The null test
    // is needed because a std::string cannot be built from a null pointer.
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
  };
  p.setClipboard = [](const std::string& text) { SDL_SetClipboardText(text.c_str()); };
  // A pointer and not the value, so the callback sees later resizes. This object must therefore
  // stay at the same address until Detach.
  const int* height = &windowHeight;
  p.textInput = [height](bool active, Rect area) {
    if (!active) return;  // text input stays on for the keys the game reads as text
    // SDL wants the top edge measured downwards: in a window 720 high, an area with y 100 and
    // height 40 starts at 720 - 140 = 580.
    SDL_Rect r{static_cast<int>(area.x), *height - static_cast<int>(area.y + area.height), static_cast<int>(area.width),
               static_cast<int>(area.height)};
    SDL_SetTextInputRect(&r);
    SDL_StartTextInput();
  };
  Input::SetPlatform(std::move(p));
#endif
}

void EventTranslator::Detach() {
#if LINEGAME_HAVE_INPUT
  // Removes the callback that points into this object, so Detach has to run before the object is
  // destroyed.
  Input::SetPlatform({});
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
#endif
}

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
      // SDL measures y from the top: in a window 720 high, y = 20 becomes 700.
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
        // Motion or release of a finger whose press was not seen is dropped, since it has no id to
        // report.
        if (e.type != SDL_FINGERDOWN) break;
        id = 0;  // the lowest free id, so the first finger down is finger 0
        auto taken = [&](int n) {
          for (auto& entry : fingers)
            if (entry.second == n) return true;
          return false;
        };
        while (taken(id)) ++id;
        // Ids are reused: with fingers 0 and 1 down, lifting 0 makes the next press 0 again while
        // the other stays 1.
        fingers[f.fingerId] = id;
      }
      TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                         : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                  : TouchPhase::Moved;
      // The id has already been copied, so Ended still carries it while the slot is free for the
      // next press.
      if (e.type == SDL_FINGERUP) fingers.erase(f.fingerId);
      // Touch positions come as fractions of the window, so they are scaled as well as flipped: y
      // = 0.25 at height 800 becomes 600.
      Vector2 p(f.x * windowWidth, (1.0f - f.y) * windowHeight);
      Input::InjectTouch(id, phase, p, Stamp(f.timestamp));
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      KeyCode k = MapKey(e.key.keysym.sym);
      if (k == KeyCode::None) break;
      // Repeats take a separate route, so a held key does not look like a series of new presses.
      if (e.key.repeat) {
        if (e.type == SDL_KEYDOWN) Input::InjectKeyRepeat(k, Stamp(e.key.timestamp));
        break;
      }
      Input::InjectKey(k, e.type == SDL_KEYDOWN, Stamp(e.key.timestamp));
      break;
    }
    case SDL_TEXTINPUT:
      Input::InjectText(e.text.text);
      break;
    case SDL_TEXTEDITING:
      Input::InjectComposition(e.edit.text, e.edit.start);
      break;
    case SDL_MOUSEWHEEL: {
      // A flipped wheel reports opposite signs; multiplying by -1 gives the same direction on
      // every system setting.
      float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      Input::InjectScroll({dir * static_cast<float>(e.wheel.x), dir * static_cast<float>(e.wheel.y)});
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // SDL sends button events only for controllers that have been opened. In this event, which
      // is a device index, the value the open call expects.
      SDL_GameControllerOpen(e.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      KeyCode k = MapControllerButton(e.cbutton.button);
      if (k != KeyCode::None) Input::InjectKey(k, e.type == SDL_CONTROLLERBUTTONDOWN, Stamp(e.cbutton.timestamp));
      break;
    }
#endif
    default:
      break;
  }
}

}  // namespace engine
