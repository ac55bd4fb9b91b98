#pragma once
// Shows or hides the mouse pointer over the window; headless runs only keep the flag.
namespace engine {

class Cursor {
 public:
  static void SetVisible(bool visible);
  static bool Visible();
};

}  // namespace engine
