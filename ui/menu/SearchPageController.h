#pragma once
// The menu's search page: a row per catalogue entry, filtered as the player types; a row selects
// its level in the level menu. Rows are built on the first opening and rewritten on language changes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "storage/Language.h"
#include "ui/menu/SearchPageLevel.h"

namespace Veltor::NewUI {

class SearchPageController : public engine::Behaviour {
 public:
  static constexpr float BannerScale = 0.63f;

  engine::Ref<engine::Transform> holder;
  engine::Ref<engine::GameObject> templateMobile;
  engine::Ref<engine::InputField> searchField;
  engine::Ref<engine::Text> placeholder;

  std::vector<engine::Ref<SearchPageLevel>> Levels;
  std::vector<std::string> LevelTitles;
  bool Created = false;

  void CreateAllLevels();
  void OnSearch();
  void SetLevelSearchText(Language language);
  void SetStartState();
  void PlaceholderRandomLevel(Language language);
  void RandomSetPlaceholder();
  void SetAllRolling();

  // Trimmed and lower-cased (letters of every script the dictionaries use).
  static std::string Normalize(std::string_view text);
  // Whether a row whose search name is `searchName` shows for the typed `query`.
  static bool Matches(std::string_view searchName, std::string_view query);

  void Start() override;
  void OnDestroy() override;

  static void Reflect(engine::TypeBuilder<SearchPageController>& t) {
    t.Field("holder", &SearchPageController::holder)
        .Field("templateMobile", &SearchPageController::templateMobile)
        .Field("searchField", &SearchPageController::searchField)
        .Field("placeholder", &SearchPageController::placeholder)
        .Method("CreateAllLevels", &SearchPageController::CreateAllLevels)
        .Method("OnSearch", &SearchPageController::OnSearch)
        .Method("SetStartState", &SearchPageController::SetStartState)
        .Method("RandomSetPlaceholder", &SearchPageController::RandomSetPlaceholder)
        .Method("SetAllRolling", &SearchPageController::SetAllRolling);
  }

 private:
  engine::RectTransform* HolderRectTransform();
  void Subscribe();

  engine::Ref<engine::RectTransform> holderRectTransform_;
  engine::EventToken languageToken_ = 0;
  bool subscribed_ = false;
};

}  // namespace Veltor::NewUI
