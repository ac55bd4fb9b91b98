#pragma once
// Finds installed faces through fontconfig. A request for a family or weight that is not installed
// gets the nearest face fontconfig offers, and the substitution is logged once per request.
#include <memory>
#include <string>
#include <string_view>

#include "engine/text/FontFace.h"

namespace engine {

class FontLibrary {
 public:
  // Weight is an OpenType weight class (100 thin .. 400 regular .. 500 medium .. 700 bold).
  // None only when fontconfig knows no font at all.
  static std::shared_ptr<FontFace> Match(std::string_view family, int weight, bool italic);
  // Forgets every face and match (tests).
  static void Clear();
};

}  // namespace engine
