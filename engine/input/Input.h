#pragma once
// Touches, keys and the mouse, as the game reads them during a frame. Events arrive with their own
// timestamps (seconds on the Time::UnscaledTime() clock) from the window or from a test, queued at
// any time and applied at the input phase of the next frame.
//
// Desktop mapping: the left mouse button is finger 0; Space, Enter (Return/keypad Enter) and Up act
// as a tap on finger 0 at the centre of the screen (began this frame, ended the next) unless the
// mouse is already holding finger 0. Escape is the back key.
#include <string>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // screen pixels, origin bottom-left
  Vector2 deltaPosition;  // since last frame
  TouchPhase phase = TouchPhase::Began;
  double timestamp = 0;   // when the latest event of this touch happened
  int tapCount = 1;
};

// Key codes of the keys the game and its tools read; others map to None.
enum class KeyCode {
  None, Escape, Space, Return, KeypadEnter, UpArrow, DownArrow, LeftArrow, RightArrow, Backspace, Tab,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, LeftShift, RightShift, LeftControl, RightControl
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

  // Queued from the window or from tests; applied at the next frame's input phase.
  static void InjectTouch(int fingerId, TouchPhase phase, Vector2 position, double timestamp);
  static void InjectKey(KeyCode key, bool down, double timestamp);
  static void InjectMouseButton(int button, bool down, Vector2 position, double timestamp);
  static void InjectMouseMove(Vector2 position, double timestamp);
  static void InjectText(const std::string& utf8);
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
