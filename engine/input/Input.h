#pragma once
// Touches, keys and the mouse, as the game reads them during a frame. Events arrive with their own
// timestamps (seconds on the Time::UnscaledTime() clock) from the window or from a test, queued at
// any time and applied at the input phase of the next frame.
//
// Desktop mapping: the left mouse button is finger 0; Space, Enter (Return/keypad Enter) and Up act
// as a tap on finger 0 at the centre of the screen (began this frame, ended the next) unless the
// mouse is already holding finger 0. Escape is the back key.
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // screen pixels, origin bottom-left
  Vector2 deltaPosition;  // since last frame
  TouchPhase phase = TouchPhase::Began;
  double timestamp = 0;  // when the latest event of this touch happened
  int tapCount = 1;
  bool fromKey = false;  // a key standing in for a tap (see above): not a pointer on the screen
};

// Key codes of the keys the game and its tools read; others map to None.
enum class KeyCode {
  None,
  Escape,
  Space,
  Return,
  KeypadEnter,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  Backspace,
  Tab,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  // Added later; existing values keep their numbers.
  Delete,
  Home,
  End,
  PageUp,
  PageDown,
  Insert,
  LeftAlt,
  RightAlt,
  LeftCommand,
  RightCommand,
  // A game controller's buttons: south submits, east goes back, the pad navigates.
  GamepadSouth,
  GamepadEast,
  GamepadWest,
  GamepadNorth,
  GamepadStart,
  GamepadDpadUp,
  GamepadDpadDown,
  GamepadDpadLeft,
  GamepadDpadRight
};

// One keyboard happening of this frame, in the order they came: a key press or a window key repeat
// (key set), or typed text (key None, text set). Editing needs this order: "ab", Backspace, "c".
struct KeyboardEvent {
  KeyCode key = KeyCode::None;
  bool repeat = false;
  std::string text;
};

// What the platform does for the game: the system clipboard and the on-screen/IME text input. The
// window installs one; without it a process-wide clipboard string stands in.
struct InputPlatform {
  std::function<std::string()> getClipboard;
  std::function<void(const std::string&)> setClipboard;
  // Text input on or off; the rectangle (screen pixels, origin bottom-left) is where the IME
  // candidate window should appear.
  std::function<void(bool active, Rect area)> textInput;
};

class Input {
 public:
  // Read during a frame.
  static int TouchCount();
  static Touch GetTouch(int index);  // index in 0..TouchCount()-1; a default touch otherwise
  static const std::vector<Touch>& Touches();
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);  // went down this frame
  static bool GetKeyUp(KeyCode key);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 MousePosition();
  static bool AnyKeyDown();
  // Text typed this frame (UTF-8), for input fields.
  static const std::string& InputString();
  // Timestamp of the key's latest down event.
  static double KeyDownTime(KeyCode key);
  // Key presses, key repeats and typed text of this frame, in order.
  static const std::vector<KeyboardEvent>& KeyboardEvents();
  // Mouse wheel movement of this frame (x right, y away from the user), in wheel steps.
  static Vector2 MouseScrollDelta();
  // The IME's text being composed (UTF-8; empty when none) and the caret inside it in characters.
  static const std::string& CompositionString();
  static int CompositionCursor();
  static bool ShiftHeld() { return GetKey(KeyCode::LeftShift) || GetKey(KeyCode::RightShift); }
  // Control, or Command on keyboards that have it: the shortcut modifier.
  static bool ShortcutHeld() {
    return GetKey(KeyCode::LeftControl) || GetKey(KeyCode::RightControl) || GetKey(KeyCode::LeftCommand) ||
           GetKey(KeyCode::RightCommand);
  }

  // Clipboard: the platform's when installed, otherwise a process-wide string.
  static std::string Clipboard();
  static void SetClipboard(const std::string& utf8);
  // Asks the platform for text input (IME, on-screen keyboard) while an input field is focused.
  static void SetTextInputActive(bool active, Rect area = {});
  static bool TextInputActive();
  static void SetPlatform(InputPlatform platform);

  // Names used by scripts and tools ("Return", "A", "Alpha1", "F5", "GamepadSouth"); None for unknown.
  static KeyCode KeyFromName(const std::string& name);
  static std::string KeyName(KeyCode key);

  // Queued from the window or from tests; applied at the next frame's input phase.
  static void InjectTouch(int fingerId, TouchPhase phase, Vector2 position, double timestamp);
  static void InjectKey(KeyCode key, bool down, double timestamp);
  static void InjectMouseButton(int button, bool down, Vector2 position, double timestamp);
  static void InjectMouseMove(Vector2 position, double timestamp);
  static void InjectText(const std::string& utf8);
  // A window key repeat of a held key (no change to held state; seen in KeyboardEvents).
  static void InjectKeyRepeat(KeyCode key, double timestamp);
  static void InjectScroll(Vector2 delta);
  // The IME's current composition (empty text ends it); cursor in characters.
  static void InjectComposition(const std::string& utf8, int cursor);
  // A tap: finger 0 begins now and ends in the following frame.
  static void InjectTap(Vector2 position, double timestamp);

  // The screen size in pixels (for the centre of keyboard taps).
  static void SetScreenSize(int width, int height);

  // Registers the input phase with the frame loop (idempotent).
  static void Install();
  // Clears all state and queued events (tests).
  static void Reset();
};

}  // namespace engine
