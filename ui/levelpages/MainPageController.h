#pragma once
// The result page: ends every run with the level's title and banner, the percentage on a bar, the
// diamonds out of 10, three crowns and a perfect or new-record badge; a perfect win unlocks the
// level's achievement. Return leaves the level, for the pause and start pages too.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBlur.h"
#include "gameplay/line/MainLine.h"
#include "gameplay/line/WorldResetHook.h"
#include "gameplay/pages/LevelPages.h"

namespace Veltor::NewUI {

class MainPageController : public engine::Behaviour, public LevelPages::ResultPage {
 public:
  static constexpr const char* MENU_SCENE = "NewLevelMenuTest";

  engine::Ref<engine::Text> levelTitle;
  engine::Ref<engine::Image> levelBanner;
  engine::Ref<engine::Text> diamondCount;
  engine::Ref<engine::Text> progressText;
  engine::Ref<engine::Image> progressBar;
  engine::Ref<engine::Image> progressBarBackground;
  engine::Ref<engine::Text> progressSideText;
  engine::Ref<engine::Image> progressSideBackground;
  engine::Ref<engine::GameObject> progressSideObject;
  engine::Ref<engine::Image> crown1;
  engine::Ref<engine::Image> crown2;
  engine::Ref<engine::Image> crown3;
  engine::Ref<engine::GameObject> achievementHolder;
  engine::Ref<engine::Text> achievementText;
  std::vector<engine::Ref<engine::ContentSizeFitter>> fitters;
  engine::Ref<engine::RectTransform> topPart;
  float topPartStartPosition = 0;
  engine::Ref<engine::RectTransform> bottomPart;
  float bottomPartStartPosition = 0;
  engine::Ref<engine::GameObject> clickHider;
  engine::Ref<engine::CanvasGroup> pageCanvasGroup;
  std::vector<engine::Ref<engine::UiBlur>> blurImages;
  std::vector<engine::Ref<engine::CanvasGroup>> fadeInObjects;
  std::vector<engine::Ref<engine::Image>> changedColorImages;
  std::shared_ptr<engine::AudioClip> got1;
  std::shared_ptr<engine::AudioClip> got2;
  std::shared_ptr<engine::AudioClip> got3;
  std::shared_ptr<engine::Sprite> normalCrown;
  std::shared_ptr<engine::Sprite> perfectCrown;
  // Where the keyboard starts once the buttons are released (the retry button), and the menu
  // button, whose action Escape repeats.
  engine::Ref<engine::Selectable> firstSelected;

  engine::Ref<MainLine> Player;
  std::vector<engine::Tween> Tweens;

  // The registered controller; searches the scene (inactive objects included) when none is.
  static MainPageController* Instance();

  void ResetPage(bool start) override;
  void GameOver(bool win, const GameDataStorage::LevelData& data) override;
  void ShowPage() override;
  void PlayAudio();
  void PlayAnimation(int count);
  static bool GetAchievementState(std::string_view nameKey);
  // The level's nameKey trimmed, with every "level" replaced by "achievement".
  static std::string AchievementKey(std::string_view nameKey);
  void Return(bool restart);

  // Shown and released: the buttons can be used.
  bool IsShown() const { return released_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void Reflect(engine::TypeBuilder<MainPageController>& t);

 private:
  engine::Routine ShowRoutine();
  // The crown at `index` (0 to 2), then the next while fewer than `count` have grown.
  void PopCrown(int index, int count);

  static inline engine::Ref<MainPageController> instance;
  static const WorldResetHook resetHook_;
  engine::RoutineHandle show_;
  bool released_ = false;
  bool armed_ = false;
};

}  // namespace Veltor::NewUI
