/*
 * Remembers the wanted pointer visibility and passes it to SDL only once video is initialised.
 */
#include "engine/ui/Cursor.h"

#include <SDL.h>

namespace engine {
namespace {
bool gVisible = true;
}

void Cursor::SetVisible(bool visible) {
  gVisible = visible;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

bool Cursor::Visible() {
  return gVisible;
}

}  // namespace engine
