/*
 * Decides at Start whether a percentage sign is visible, and dresses it if so. The stored option,
 * or its default when nothing is stored, overwrites Display; then either the picture, tint and
 * object name are set or the renderer is switched off.
 */
#include "gameplay/collectibles/Percentage.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "storage/FunctionHelper.h"
#include "storage/PrefKeys.h"

namespace Veltor {
namespace {

// Indexed by the Percent value, so the order must match the enum: p30 is 2 and picks
// "Textures/30p".
constexpr std::array<std::string_view, 9> kSpritePaths = {"Textures/10p", "Textures/20p", "Textures/30p",
                                                          "Textures/40p", "Textures/50p", "Textures/60p",
                                                          "Textures/70p", "Textures/80p", "Textures/90p"};

}  // namespace

engine::SpriteRenderer* Percentage::Renderer() const {
  return GetComponent<engine::SpriteRenderer>();
}

void Percentage::SetPercentage() {
  engine::SpriteRenderer* renderer = Renderer();
  if (!renderer) {
    engine::Log::ErrorF("Percentage sign \"{}\" has no sprite renderer", GetGameObject()->Name());
    return;
  }
  const auto index = static_cast<std::int32_t>(percent);
  std::shared_ptr<engine::Sprite> sprite;
  // A value outside 0 to 8 loads nothing; the renderer then gets an empty sprite and the object
  // keeps its name.
  if (index >= 0 && index < static_cast<std::int32_t>(kSpritePaths.size()))
    sprite = engine::Resources::Load<engine::Sprite>(kSpritePaths[static_cast<std::size_t>(index)]);
  renderer->SetSprite(sprite);
  // A colour value that is neither White nor Black leaves the renderer's tint as it was.
  if (color == Colour::White)
    renderer->color = engine::Color(1, 1, 1, 1);
  else if (color == Colour::Black)
    renderer->color = engine::Color(0.13f, 0.13f, 0.13f, 1);
  if (sprite) {
    std::string name = sprite->Name();
    // Turns "10p" into "10%". Every 'p' in the sprite's name is replaced, so the pictures must not
    // have other letters p in their names.
    std::replace(name.begin(), name.end(), 'p', '%');
    GetGameObject()->SetName(std::move(name));
  }
}

void Percentage::Start() {
  // The option's own default (shown) holds until the options page first stores it; a plain
  // boolean read would hide every sign for a player who never opened the options.
  using NewUI::FunctionHelper;
  const auto& option = NewUI::PrefKeys::GameDisplayPercentages;
  Display = FunctionHelper::HasBool(option.name) ? FunctionHelper::GetBool(option.name) : option.defaultValue;
  if (Display) {
    SetPercentage();
  } else if (engine::SpriteRenderer* renderer = Renderer()) {
    // Only the renderer goes off; the object itself stays active.
    renderer->SetEnabled(false);
  }
}

void Percentage::Reflect(engine::TypeBuilder<Percentage>& t) {
  t.Field("percent", &Percentage::percent)
      .Field("color", &Percentage::color)
      .Field("Display", &Percentage::Display)
      .Method("SetPercentage", &Percentage::SetPercentage);
}

}  // namespace Veltor
