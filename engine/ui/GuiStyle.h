#pragma once
// How an immediate-mode GUI label draws: font, size, colour, alignment in its rectangle.
#include <memory>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/text/Font.h"
#include "engine/text/TextAnchor.h"
#include "engine/text/TextGenerationSettings.h"

namespace engine {

struct GuiStyle {
  std::shared_ptr<Font> font;
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  Color textColor = Color::White();
  bool wordWrap = false;
  bool richText = true;

  // The text's own size in GUI pixels (no wrapping).
  Vector2 CalcSize(std::string_view text) const;
  // The height the text needs when wrapped at `width`.
  float CalcHeight(std::string_view text, float width) const;
  // The layout settings for a box of this size (origin at its top-left corner).
  TextGenerationSettings Settings(Vector2 size) const;
};

}  // namespace engine
