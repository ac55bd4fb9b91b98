/*
 * Reads the highlight option once at start, then copies the line's colour to the image on each
 * update while the option is on.
 */
#include "storage/settings/HighlightColor.h"

#include "storage/FunctionHelper.h"

namespace Veltor::NewUI {

void HighlightColor::Start() {
  Highlight = FunctionHelper::GetBool(PrefKeys::GameLineColorHighlight.name);
  if (!Highlight && image) image->color = engine::Color(0, 0, 0, 0);
}

void HighlightColor::Update() {
  if (!Highlight || !image || !lineMaterial) return;
  const engine::Color line = lineMaterial->MainColor();
  if (!(image->color == line)) image->color = line;
}

}  // namespace Veltor::NewUI
