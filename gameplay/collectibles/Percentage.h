#pragma once
// A sign on the track marking a tenth of the level ("10%" .. "90%"), shown only when the player's
// percentage option is on. Its sprite renderer sits on the same object.
#include <cstdint>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"

namespace Veltor {

class Percentage : public engine::Behaviour {
 public:
  enum class Percent : std::int32_t { p10 = 0, p20, p30, p40, p50, p60, p70, p80, p90 };
  enum class Colour : std::int32_t { Black = 0, White = 1 };

  // The player's option, a stored boolean (integer 1 under the boolean prefix).
  static constexpr std::string_view DisplayPercentagesKey = "VELTOR:GAME_DISPLAY_PERCENTAGES";

  Percent percent = Percent::p10;
  Colour color = Colour::Black;
  bool Display = false;

  engine::SpriteRenderer* Renderer() const;
  // Loads the sign's picture ("Textures/10p" ..), tints it and names the object after it ("10%").
  void SetPercentage();

  void Start() override;

  static void Reflect(engine::TypeBuilder<Percentage>& t);
};

}  // namespace Veltor
