/*
 * Holds the scene references, the copied records and the current selection that the menu page is
 * drawn from. Scene wiring reaches the paging, play and button methods through Reflect, while
 * other code uses Instance and the static theme colour. Awake registers the controller, Start
 * fills the page, and OnDestroy undoes both registrations. Most references may be left empty, and
 * the matching part of the page is then skipped.
 */
#pragma once
// The level menu: one catalogue entry at a time with its cover, record and music preview. The
// selected position is process-wide, so coming back from a level shows the level just played.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "storage/GameDataStorage.h"
#include "storage/Language.h"
#include "storage/LevelDataStorage.h"
#include "ui/loading/LoadingPageController.h"

namespace Veltor::NewUI {

class GameMainUIController : public engine::Behaviour {
 public:
  engine::Ref<engine::Camera> sceneCamera;
  engine::Ref<engine::Transform> canvas;
  engine::Ref<engine::Transform> backgroundImageHolder;
  engine::Ref<engine::Text> levelTitle;
  engine::Ref<engine::Text> percentageText;
  engine::Ref<engine::Text> diamondText;
  engine::Ref<engine::Image> circleProgress;
  engine::Ref<engine::Image> banner;
  // Lit in this order by SetCrowns.
  engine::Ref<engine::Image> crown1, crown2, crown3;
  engine::Ref<engine::Button> leftButton, rightButton;
  engine::Ref<engine::Button> joinButton;
  std::vector<engine::Ref<engine::ContentSizeFitter>> fitters;
  // Shown for playable levels and switched off on the last entry.
  std::vector<engine::Ref<engine::GameObject>> hiddenObjects;
  engine::Ref<engine::RawImage> backgroundImagePrefab;
  engine::Ref<engine::RawImage> coverImagePrefab;
  std::shared_ptr<engine::Sprite> crown, crownLit, perfectCrownLit;
  std::vector<std::shared_ptr<engine::Sprite>> secretLoadingBackgrounds;
  // The two gradient lists fade to a new colour; the two plain lists below take it at once.
  std::vector<engine::Ref<engine::Graphic>> themeColorGradientGraphics;
  std::vector<engine::Ref<engine::Graphic>> darkThemeColorGradientGraphics;
  std::vector<engine::Ref<engine::Graphic>> themeColorGraphics;
  std::vector<engine::Ref<engine::Graphic>> darkThemeColorGraphics;
  engine::SceneEvent onStart;

  // A copy of the saved records by catalogue position. Records saved later do not show until
  // GetAllData runs again.
  std::map<std::int32_t, GameDataStorage::LevelData> LevelData;
  // JumpToLevel stores the clamped index here. Start passes the old value through it once more,
  // which brings it back into range if the catalogue has shrunk.
  inline static std::int32_t CurrentIndex = 0;

  static constexpr float ColorTweenDuration = 0.4f;
  static constexpr float MusicFadeOut = 0.4f;
  static constexpr float MusicFadeIn = 0.7f;
  // Compared with a random draw in Play, so a larger value makes secret pictures more frequent.
  static constexpr float SecretBackgroundChance = 0.06f;

  static GameMainUIController* Instance();
  // The theme colour of the selected level; dark: red, green and blue times 0.81.
  static engine::Color GetCurrentThemeColor(bool dark);

  void GetAllData();
  void JumpToLevel(std::int32_t index);
  void SetAllColors(std::int32_t index);
  void SetTitle(Language language);
  void PageUp();
  void PageDown();
  void Play();
  void SetAllButtonsInteractable(bool enable);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static void Reflect(engine::TypeBuilder<GameMainUIController>& t);

 private:
  // Lets the loading page ask for the theme through its own interface, without depending on this
  // menu class.
  class Theme : public LoadingPageController::ThemeSource {
   public:
    engine::Color GetCurrentThemeColor(bool dark) override { return GameMainUIController::GetCurrentThemeColor(dark); }
  };

  static std::int32_t Count();
  static const LevelDataStorage::Level* LevelAt(std::int32_t index);
  void SetCrowns(const GameDataStorage::LevelData& record);
  static void ShowButton(engine::Button* button, bool on);

  static inline engine::Ref<GameMainUIController> instance;
  Theme theme_;
  engine::EventToken languageToken_ = 0;
  // Tells whether languageToken_ holds a live subscription, since the token's start value of 0
  // does not prove that there is none.
  bool subscribed_ = false;
};

}  // namespace Veltor::NewUI
