#pragma once
#include "engine/math/Color32.h"

// How one kind of unit enters: from StartScale and StartColor, FloatHeight above the line.
struct CharAnimConfig {
  float StartScale = 1;
  float FinalScale = 1;
  engine::Color32 StartColor;
  float FloatHeight = 0;
};
