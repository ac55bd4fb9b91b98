#pragma once
// How a label lays out its text in its box.
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/text/Font.h"
#include "engine/text/TextAnchor.h"

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextGenerationSettings {
  std::shared_ptr<Font> font;
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  bool richText = true;
  Color color = Color::White();
  float lineSpacing = 1.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  // Best fit: the largest size from min to max at which the text fits the box; the sizes of
  // <size> tags scale with it.
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  Vector2 extents;            // the box, in the label's units
  Vector2 pivot{0.5f, 0.5f};  // where in the box the local origin lies
  // Screen pixels per label unit: glyphs are rasterised at their drawn size.
  float scaleFactor = 1.0f;
};

}  // namespace engine
