/*
 * Declares the row as a behaviour whose widgets are bound through Reflect, while its index and
 * strings are plain members filled from code. The setters push values straight into the widgets
 * and keep no copy of them, apart from the search string.
 */
#pragma once
// One row of the search page: the level's number, rings in its theme colours, banner and title.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "storage/Language.h"
#include "ui/menu/RectRolling.h"

namespace Veltor::NewUI {

class SearchPageLevel : public engine::Behaviour {
 public:
  // The setters skip a null reference, so a row may leave out a widget and still take the other
  // values.
  engine::Ref<engine::Text> indexText;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::GameObject> banner;
  engine::Ref<engine::Image> outerCircle;
  engine::Ref<engine::Image> innerCircle;
  engine::Ref<RectRolling> rolling;
  std::vector<engine::Ref<engine::ContentSizeFitter>> fitters;

  // Counted from 0: the texts show it plus one, while GoToLevel passes it on unchanged.
  std::int32_t LevelIndex = 0;
  std::string SearchName;
  std::string NameKey;

  void SetColor(engine::Color outer, engine::Color inner);
  void SetSearchName(const std::string& searchName);
  void SetDisplayedName(const std::string& levelName);
  void SetDisplayedNameFont(Language language);
  // Sprite and size are assigned even when active is false, so a hidden banner also changes its
  // picture.
  void SetBanner(bool active, std::shared_ptr<engine::Sprite> sprite, engine::Vector2 size);
  void SetRolling();
  void GoToLevel();
  void SetInteractable();

  static void Reflect(engine::TypeBuilder<SearchPageLevel>& t) {
    t.Field("indexText", &SearchPageLevel::indexText)
        .Field("titleText", &SearchPageLevel::titleText)
        .Field("banner", &SearchPageLevel::banner)
        .Field("outerCircle", &SearchPageLevel::outerCircle)
        .Field("innerCircle", &SearchPageLevel::innerCircle)
        .Field("rolling", &SearchPageLevel::rolling)
        .Field("fitters", &SearchPageLevel::fitters)
        .Method("GoToLevel", &SearchPageLevel::GoToLevel)
        .Method("SetInteractable", &SearchPageLevel::SetInteractable);
  }
};

}  // namespace Veltor::NewUI
