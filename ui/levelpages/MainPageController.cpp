/*
 * Fills, animates and resets the page shown when a run ends, and leads from it to the menu or back
 * into the level. ResetPage stops the running animation and puts the widgets in their hidden
 * state, GameOver writes the run's figures into them, and ShowPage starts a routine that fades and
 * slides them in and finally releases the buttons. The tweens started on the way are kept in
 * Tweens so that ResetPage can stop them. The flag released_ gates the Escape key, and armed_
 * keeps Start from wiping a page that is already prepared.
 */
#include "ui/levelpages/MainPageController.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Cursor.h"
#include "gameplay/line/FunctionHelperGameplay.h"
#include "music/AudioPlayer.h"
#include "storage/FunctionHelper.h"
#include "storage/GameLanguageManager.h"
#include "ui/levelpages/PageGroup.h"
#include "ui/levelpages/PageTimeline.h"
#include "ui/loading/LoadingPageController.h"
#include "ui/loading/SceneLoader.h"

namespace Veltor::NewUI {
namespace {

// All three limits must hold together: 3 checkpoints, 9 diamonds and 100 percent is not perfect.
bool Perfect(const GameDataStorage::LevelData& data) {
  return data.checkpoint >= 3 && data.diamond >= 10 && data.progress >= 100;
}

// The tween captures a checked reference instead of the raw pointer, so a graphic destroyed midway
// is skipped.
engine::Tween ColorTo(engine::Graphic* graphic, engine::Color end, float duration, engine::Ease ease) {
  engine::Ref<engine::Graphic> ref = graphic;
  return engine::Tweens::To<engine::Color>([ref] { return ref ? ref->color : engine::Color(); },
                                           [ref](const engine::Color& c) {
                                             if (ref) ref->color = c;
                                           },
                                           end, duration)
      .SetEase(ease)
      .SetTarget(graphic);
}

// Moves only the y coordinate and leaves x to the layout.
engine::Tween AnchorYTo(engine::RectTransform* rect, float end, float duration) {
  engine::Ref<engine::RectTransform> ref = rect;
  return engine::Tweens::To<float>([ref] { return ref ? ref->anchoredPosition.y : 0.0f; },
                                   [ref](const float& y) {
                                     if (ref) ref->anchoredPosition.y = y;
                                   },
                                   end, duration)
      .SetEase(engine::Ease::OutCubic)
      .SetTarget(rect);
}

// Returns a view into the caller's characters, which must outlive it; blank input gives an empty
// view. For "  ab " first is 2 and last is 3, so the length is 2.
std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n\f\v");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n\f\v");
  return s.substr(first, last - first + 1);
}

}  // namespace

const WorldResetHook MainPageController::resetHook_("MainPageController", [] { instance = nullptr; });

// Exposes the widgets and two methods by string name. Player is not among them, which is why
// Start, ResetPage and GameOver each look it up when it is unset.
void MainPageController::Reflect(engine::TypeBuilder<MainPageController>& t) {
  t.Field("levelTitle", &MainPageController::levelTitle)
      .Field("levelBanner", &MainPageController::levelBanner)
      .Field("diamondCount", &MainPageController::diamondCount)
      .Field("progressText", &MainPageController::progressText)
      .Field("progressBar", &MainPageController::progressBar)
      .Field("progressBarBackground", &MainPageController::progressBarBackground)
      .Field("progressSideText", &MainPageController::progressSideText)
      .Field("progressSideBackground", &MainPageController::progressSideBackground)
      .Field("progressSideObject", &MainPageController::progressSideObject)
      .Field("crown1", &MainPageController::crown1)
      .Field("crown2", &MainPageController::crown2)
      .Field("crown3", &MainPageController::crown3)
      .Field("achievementHolder", &MainPageController::achievementHolder)
      .Field("achievementText", &MainPageController::achievementText)
      .Field("fitters", &MainPageController::fitters)
      .Field("topPart", &MainPageController::topPart)
      .Field("topPartStartPosition", &MainPageController::topPartStartPosition)
      .Field("bottomPart", &MainPageController::bottomPart)
      .Field("bottomPartStartPosition", &MainPageController::bottomPartStartPosition)
      .Field("clickHider", &MainPageController::clickHider)
      .Field("pageCanvasGroup", &MainPageController::pageCanvasGroup)
      .Field("blurImages", &MainPageController::blurImages)
      .Field("fadeInObjects", &MainPageController::fadeInObjects)
      .Field("changedColorImages", &MainPageController::changedColorImages)
      .Field("got1", &MainPageController::got1)
      .Field("got2", &MainPageController::got2)
      .Field("got3", &MainPageController::got3)
      .Field("normalCrown", &MainPageController::normalCrown)
      .Field("perfectCrown", &MainPageController::perfectCrown)
      .Field("firstSelected", &MainPageController::firstSelected)
      .Method("Return", &MainPageController::Return)
      .Method("PlayAudio", &MainPageController::PlayAudio);
}

MainPageController* MainPageController::Instance() {
  if (!instance) {
    const auto found = engine::FindObjectsOfType<MainPageController>(true);
    if (!found.empty()) instance = found.front();
  }
  return instance.Get();
}

void MainPageController::Awake() {
  instance = this;
  LevelPages::SetResult(this, this);
}

void MainPageController::Start() {
  if (!Player) Player = MainLine::Instance();
  // The line may already have filled the page (a death in the first frame); that run stays.
  if (!armed_) ResetPage(true);
}

void MainPageController::OnDestroy() {
  if (instance.Get() == this) instance = nullptr;
  // The check keeps a page that has already been replaced from unregistering its successor.
  if (LevelPages::Result() == this) LevelPages::SetResult(nullptr, nullptr);
}

void MainPageController::Update() {
  // Escape does what the menu button does, once the buttons are released.
  if (released_ && engine::Input::GetKeyDown(engine::KeyCode::Escape)) Return(false);
}

// With start true the page is put away for a fresh level: no click blocker and no ray casts. With
// false it is prepared for a result, so the still transparent page already catches clicks. Either
// way alpha is 0 and the buttons are disabled.
void MainPageController::ResetPage(bool start) {
  // Tweens are killed before the list is emptied, since one left running would keep writing to the
  // widgets reset below, and its completion could release the buttons.
  for (engine::Tween& t : Tweens) t.Kill();
  Tweens.clear();
  // A waiting ShowRoutine would otherwise wake later and start new tweens on the reset page.
  if (show_) StopRoutine(show_);
  show_ = {};
  released_ = false;
  armed_ = !start;
  if (!Player) Player = MainLine::Instance();
  if (clickHider) clickHider->SetActive(!start);
  if (engine::CanvasGroup* g = pageCanvasGroup.Get()) {
    g->alpha = 0;
    g->blocksRaycasts = !start;
    // The buttons wait for the release at the end of the appearance.
    g->interactable = false;
  }
  for (auto& g : fadeInObjects) {
    if (!g) continue;
    g->alpha = 0;
    g->blocksRaycasts = !start;
  }
  const LevelDataStorage::Level* level = Player ? &Player->CurrentLevelData : nullptr;
  // Without a player there is no theme colour, so a light grey stands in.
  const engine::Color dark = level ? level->DarkThemeColor() : engine::Color(0.81f, 0.81f, 0.81f, 1);
  if (Player) PageGroup::SetText(levelTitle.Get(), Player->currentLevelKey, FontStyle::Bold);
  if (progressBar) progressBar->color = dark;
  if (progressBarBackground) progressBarBackground->color = engine::Color(0, 0, 0, 0.65f);
  // Both parts return to their configured offsets, from which ShowRoutine slides them to y = 0.
  if (topPart) topPart->anchoredPosition.y = topPartStartPosition;
  if (bottomPart) bottomPart->anchoredPosition.y = bottomPartStartPosition;
  for (auto& b : blurImages) {
    if (!b) continue;
    // Made transparent as well as inactive, so that they fade in from 0 when ShowRoutine activates
    // them again.
    b->color = engine::Color(1, 1, 1, 0);
    b->GetGameObject()->SetActive(false);
  }
  for (auto& i : changedColorImages)
    if (i) i->color = dark;
}

// Only fills in the widgets; making them visible is left to ShowPage.
void MainPageController::GameOver(bool win, const GameDataStorage::LevelData& data) {
  engine::Cursor::SetVisible(true);
  if (!Player) Player = MainLine::Instance();
  const LevelDataStorage::Level* level = Player ? &Player->CurrentLevelData : nullptr;
  if (levelBanner) {
    std::shared_ptr<engine::Sprite> banner;
    if (level && !level->banner.empty()) banner = engine::Resources::Load<engine::Sprite>(level->banner);
    // The banner stays null without a level or a banner path, and its object is then hidden. A
    // banner that did load implies a level, so bannerSize can be read below without another check.
    levelBanner->GetGameObject()->SetActive(banner != nullptr);
    if (banner) {
      levelBanner->sprite = banner;
      if (auto* rect = levelBanner->GetGameObject()->GetComponent<engine::RectTransform>())
        rect->sizeDelta = level->bannerSize;
    }
  }
  if (progressText) progressText->SetText(fmt::format("{0}%", data.progress));
  // A progress of 73 fills 0.73 of the bar.
  if (progressBar) progressBar->fillAmount = static_cast<float>(data.progress) / 100.0f;
  // The total of 10 is fixed text and equals the limit in Perfect, so the two must change
  // together.
  if (diamondCount) diamondCount->SetText(fmt::format("{0}/<size=60>10</size>", data.diamond));
  const bool perfect = Perfect(data);
  for (engine::Image* crown : {crown1.Get(), crown2.Get(), crown3.Get()})
    if (crown) crown->sprite = perfect ? perfectCrown : normalCrown;
  if (progressSideText) {
    if (auto font = FunctionHelper::GetCurrentLanguageFont(GameLanguageManager::CurrentLanguage(), FontStyle::Medium))
      progressSideText->font = font;
  }

  if (win) {
    // If ShowPage is called at the same moment, its two waits, the slide and the detail fade take
    // about 0.5 + 0.5 + 0.5 + 0.32 = 1.82 seconds, so the crowns start to grow just after the
    // details are in.
    Invoke(&MainPageController::PlayAudio, 2.0f);
    if (perfect) {
      if (progressSideObject) progressSideObject->SetActive(true);
      PageGroup::SetText(progressSideText.Get(), "gameplay.perfect", FontStyle::Medium);
      if (progressSideBackground) progressSideBackground->color = engine::Color(1, 0.45f, 0.02f, 1);
      const std::string key = AchievementKey(level ? level->nameKey : std::string());
      // The state is read before it is set, so the achievement notice appears only for the win
      // that unlocks it.
      if (!GetAchievementState(key)) {
        PageGroup::SetText(achievementText.Get(), key, FontStyle::Medium);
        if (achievementHolder) achievementHolder->SetActive(true);
        FunctionHelper::SetAchievement(key, true);
      }
      // The fitters run after the texts are set, so that their sizes follow the new strings.
      for (auto& f : fitters) {
        if (!f) continue;
        f->SetLayoutHorizontal();
        f->SetLayoutVertical();
      }
      // The perfect and new-record badges share the same widgets, so returning here keeps a record
      // from overwriting the perfect badge.
      return;
    }
  }
  // Reached by losses and by wins that are not perfect. The comparison is strict: going from 60 to
  // 61 percent is a record, repeating 60 is not.
  if (Player && Player->OldGameData && Player->CurrentGameData &&
      Player->OldGameData->progress < Player->CurrentGameData->progress) {
    if (progressSideObject) progressSideObject->SetActive(true);
    PageGroup::SetText(progressSideText.Get(), "gameplay.new_record", FontStyle::Medium);
    if (progressSideBackground) progressSideBackground->color = engine::Color(0.16f, 0.84f, 0.45f, 1);
  }
}

void MainPageController::ShowPage() {
  PageTimeline::Record("result", true);
  // Stopping the earlier routine keeps two appearances from running at once.
  if (show_) StopRoutine(show_);
  show_ = StartRoutine(ShowRoutine());
}

// Counted from the start, the page fades in at 0.5 seconds, the parts slide at 1.0, the details
// follow at about 1.5 and the buttons are released at about 2.0.
engine::Routine MainPageController::ShowRoutine() {
  co_await engine::RealSeconds(0.5);
  Tweens.push_back(PageGroup::FadeAlpha(pageCanvasGroup.Get(), 1.0f, 0.8f, engine::Ease::OutSine, false));
  co_await engine::RealSeconds(0.5);
  if (topPart) Tweens.push_back(AnchorYTo(topPart.Get(), 0.0f, 0.5f));
  // The completion callbacks below can fire after the page is destroyed, so they test this
  // reference before touching any member.
  engine::Ref<MainPageController> self = this;
  auto detailsIn = [self] {
    if (!self) return;
    for (auto& g : self->fadeInObjects)
      if (g) self->Tweens.push_back(PageGroup::FadeAlpha(g.Get(), 1.0f, 0.32f, engine::Ease::OutSine, false));
    for (auto& b : self->blurImages) {
      if (!b) continue;
      b->GetGameObject()->SetActive(true);
      self->Tweens.push_back(ColorTo(b.Get(), engine::Color(1, 1, 1, 1), 0.32f, engine::Ease::OutSine));
    }
    // The one place where the buttons become usable. The group is made interactable before a
    // button is selected, so the selection lands on a control that can respond.
    auto release = [self] {
      if (!self) return;
      if (self->clickHider) self->clickHider->SetActive(false);
      if (self->pageCanvasGroup) self->pageCanvasGroup->interactable = true;
      self->released_ = true;
      PageGroup::Select(self->firstSelected ? self->firstSelected->GetGameObject() : nullptr);
    };
    // The slight change of alpha from 0.65 to 0.62 also serves as the half-second timer before the
    // release. Without that image the release happens at once, as the page would otherwise stay
    // locked.
    if (self->progressBarBackground)
      self->Tweens.push_back(
          ColorTo(self->progressBarBackground.Get(), engine::Color(0, 0, 0, 0.62f), 0.5f, engine::Ease::InOutSine)
              .OnComplete(release));
    else
      release();
  };
  // The details hang on the end of the bottom slide; when there is no bottom part they start
  // directly, so the release is still reached.
  if (bottomPart)
    Tweens.push_back(AnchorYTo(bottomPart.Get(), 0.0f, 0.5f).OnComplete(detailsIn));
  else
    detailsIn();
}

// Uses the player's own checkpoint count, not the data passed to GameOver. A count of 0 does
// nothing, 1 and 2 pick got1 and got2, and 5 picks got3 and grows three crowns.
void MainPageController::PlayAudio() {
  const int n = Player ? Player->CheckpointCount : 0;
  if (n <= 0) return;
  const std::shared_ptr<engine::AudioClip>& clip = n >= 3 ? got3 : n == 2 ? got2 : got1;
  engine::Transform* at = Player && Player->sceneCamera ? Player->sceneCamera->GetTransform() : nullptr;
  if (clip) FunctionHelperGameplay::Play(clip, at);
  PlayAnimation(n >= 3 ? 3 : n);
}

void MainPageController::PlayAnimation(int count) {
  if (count <= 0) return;
  PopCrown(0, count);
}

void MainPageController::PopCrown(int index, int count) {
  engine::Image* crowns[] = {crown1.Get(), crown2.Get(), crown3.Get()};
  // The bounds are tested before the array is read, and an unassigned crown ends the chain. With a
  // count of 2, crowns 0 and 1 grow for 0.375 seconds each and the call for index 2 returns here.
  if (index >= count || index >= 3 || !crowns[index]) return;
  engine::Ref<MainPageController> self = this;
  Tweens.push_back(engine::TransformTweens::Scale(crowns[index]->GetTransform(), engine::Vector3(1, 1, 0), 0.375f)
                       .SetEase(engine::Ease::OutBack)
                       .OnComplete([self, index, count] {
                         if (self) self->PopCrown(index + 1, count);
                       }));
}

bool MainPageController::GetAchievementState(std::string_view nameKey) {
  return FunctionHelper::GetAchievement(nameKey);
}

std::string MainPageController::AchievementKey(std::string_view nameKey) {
  std::string key(Trim(nameKey));
  constexpr std::string_view from = "level", to = "achievement";
  // The search resumes behind the inserted text. For "level_level1" the first match at 0 gives
  // "achievement_level1", the next search starts at 11 and finds 12, and the result is
  // "achievement_achievement1".
  for (size_t at = key.find(from); at != std::string::npos; at = key.find(from, at + to.size()))
    key.replace(at, from.size(), to);
  return key;
}

// Leaves through the loading page when the scene has one, even an inactive one: restart loads the
// active scene again, otherwise the menu scene is loaded. Without a loading page the music is
// stopped and the active scene is reloaded directly, whatever restart says.
void MainPageController::Return(bool restart) {
  if (LoadingPageController* loading = engine::FindObjectOfType<LoadingPageController>(true)) {
    if (restart) {
      SceneLoader loader(engine::SceneManager::GetActiveScene()->Name());
      loader.SetBackgroundImage(loading->GetCurrentBackground());
      loader.Load();
    } else {
      SceneLoader(MENU_SCENE).Load();
    }
    return;
  }
  AudioPlayer::Instance()->Stop(0);
  engine::Log::Warning("No LoadingPageManager found, reloading scene.");
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene()->Name());
}

}  // namespace Veltor::NewUI
