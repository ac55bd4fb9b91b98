#pragma once
// SDL events to engine input. Kept apart so the window builds before the input module exists.
#include <SDL.h>

#include <map>

namespace engine {

struct EventTranslator {
  int windowHeight = 720;
  int windowWidth = 1280;
  double frameTime = 0;   // unscaled clock at the previous poll
  Uint32 frameTicks = 0;  // SDL ticks at the previous poll
  std::map<SDL_FingerID, int> fingers;

  // Timestamp of an event on the unscaled clock.
  double Stamp(Uint32 ticks) const;
  void Translate(const SDL_Event& e);
  void ScreenSize(int width, int height);
  // Gives the input module the clipboard, text input and game controllers of SDL; Detach takes them back.
  void Attach();
  void Detach();
};

}  // namespace engine
