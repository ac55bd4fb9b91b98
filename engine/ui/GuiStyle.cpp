/*
 * Turns a style into text generator settings, shared by the size queries here and by drawing, so
 * that measuring and drawing use the same font, size and wrapping.
 */
#include "engine/ui/GuiStyle.h"

#include "engine/text/TextGenerator.h"

namespace engine {
namespace {

TextGenerator& Generator() {
  static TextGenerator generator;
  return generator;
}

}  // namespace

TextGenerationSettings GuiStyle::Settings(Vector2 size) const {
  TextGenerationSettings s;
  s.font = font;
  s.fontSize = fontSize;
  s.fontStyle = fontStyle;
  s.richText = richText;
  s.color = textColor;
  s.alignment = alignment;
  s.horizontalOverflow = wordWrap ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
  s.verticalOverflow = VerticalWrapMode::Overflow;
  s.extents = size;
  // Top-left with y up, matching the origin GuiLabel::Draw adds to each vertex; another pivot
  // would shift the text out of its box.
  s.pivot = {0, 1};
  return s;
}

Vector2 GuiStyle::CalcSize(std::string_view text) const {
  if (!font) return {};
  return Generator().PreferredSize(text, Settings({}));
}

float GuiStyle::CalcHeight(std::string_view text, float width) const {
  if (!font) return 0;
  return Generator().PreferredSize(text, Settings({width, 0}), width).y;
}

}  // namespace engine
