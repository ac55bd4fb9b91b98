/*
 * Shows one catalogue entry of the level menu and moves between entries. Start loads the
 * catalogue, copies the saved records and calls JumpToLevel, which redraws the whole page:
 * colours, pictures, music, title, banner, buttons, record and crowns. PageUp and PageDown use the
 * same call with a neighbouring index. Play locks the buttons and hands the selected level to
 * SceneLoader, and a refused load unlocks them again. These steps share the static CurrentIndex,
 * which outlives the controller.
 */
#include "ui/menu/GameMainUIController.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/render/RenderSettings.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiUpdate.h"
#include "music/AudioPlayer.h"
#include "storage/FunctionHelper.h"
#include "storage/GameLanguageManager.h"
#include "ui/loading/SceneLoader.h"
#include "ui/menu/LevelCoverImage.h"
#include "ui/menu/RandomHelper.h"
#include "ui/transitions/FunctionHelperPages.h"

namespace Veltor::NewUI {
namespace {

// An empty path means the entry has no such picture. It gives null without asking Resources, and
// callers take null as nothing to show.
std::shared_ptr<engine::Sprite> LoadSprite(const std::string& path) {
  if (path.empty()) return nullptr;
  return engine::Resources::Load<engine::Sprite>(path);
}

std::shared_ptr<engine::Texture> TextureOf(const std::string& path) {
  auto sprite = LoadSprite(path);
  if (!sprite) return nullptr;
  return sprite->GetTexture();
}

// Fades a graphic to its new colour. The lambdas hold a Ref and test it on each call, so a tween
// that outlives its graphic writes nothing.
void TweenGraphicColor(const engine::Ref<engine::Graphic>& graphic, engine::Color target) {
  if (!graphic) return;
  engine::Ref<engine::Graphic> ref = graphic;
  const engine::Color end = FunctionHelperPages::AlphaSavedColor(*graphic, target);
  engine::Tweens::To<engine::Color>([ref] { return ref ? ref->color : engine::Color(); },
                                    [ref](const engine::Color& c) {
                                      if (ref) ref->color = c;
                                    },
                                    end, GameMainUIController::ColorTweenDuration)
      .SetEase(engine::Ease::InOutSine)
      .SetTarget(graphic.Get());
}

}  // namespace

void GameMainUIController::Reflect(engine::TypeBuilder<GameMainUIController>& t) {
  t.Field("sceneCamera", &GameMainUIController::sceneCamera)
      .Field("canvas", &GameMainUIController::canvas)
      .Field("backgroundImageHolder", &GameMainUIController::backgroundImageHolder)
      .Field("levelTitle", &GameMainUIController::levelTitle)
      .Field("percentageText", &GameMainUIController::percentageText)
      .Field("diamondText", &GameMainUIController::diamondText)
      .Field("circleProgress", &GameMainUIController::circleProgress)
      .Field("banner", &GameMainUIController::banner)
      .Field("crown1", &GameMainUIController::crown1)
      .Field("crown2", &GameMainUIController::crown2)
      .Field("crown3", &GameMainUIController::crown3)
      .Field("leftButton", &GameMainUIController::leftButton)
      .Field("rightButton", &GameMainUIController::rightButton)
      .Field("joinButton", &GameMainUIController::joinButton)
      .Field("fitters", &GameMainUIController::fitters)
      .Field("hiddenObjects", &GameMainUIController::hiddenObjects)
      .Field("backgroundImagePrefab", &GameMainUIController::backgroundImagePrefab)
      .Field("coverImagePrefab", &GameMainUIController::coverImagePrefab)
      .Field("crown", &GameMainUIController::crown)
      .Field("crownLit", &GameMainUIController::crownLit)
      .Field("perfectCrownLit", &GameMainUIController::perfectCrownLit)
      .Field("secretLoadingBackgrounds", &GameMainUIController::secretLoadingBackgrounds)
      .Field("themeColorGradientGraphics", &GameMainUIController::themeColorGradientGraphics)
      .Field("darkThemeColorGradientGraphics", &GameMainUIController::darkThemeColorGradientGraphics)
      .Field("themeColorGraphics", &GameMainUIController::themeColorGraphics)
      .Field("darkThemeColorGraphics", &GameMainUIController::darkThemeColorGraphics)
      .Field("onStart", &GameMainUIController::onStart)
      .Method("PageUp", &GameMainUIController::PageUp)
      .Method("PageDown", &GameMainUIController::PageDown)
      .Method("Play", &GameMainUIController::Play)
      .Method("JumpToLevel", &GameMainUIController::JumpToLevel)
      .Method("SetAllButtonsInteractable", &GameMainUIController::SetAllButtonsInteractable);
}

// Awake sets the cached reference; the search serves callers that come before that or after the
// cached controller is gone. The result can be null in a scene without this menu, so callers have
// to check it.
GameMainUIController* GameMainUIController::Instance() {
  if (!instance) instance = engine::FindObjectOfType<GameMainUIController>();
  return instance.Get();
}

std::int32_t GameMainUIController::Count() {
  return static_cast<std::int32_t>(LevelDataStorage::LevelDictionary.size());
}

// Gives null for a position the catalogue lacks. The pointer leads into LevelDictionary itself, so
// do not keep it across a reload of the catalogue.
const LevelDataStorage::Level* GameMainUIController::LevelAt(std::int32_t index) {
  auto it = LevelDataStorage::LevelDictionary.find(index);
  return it == LevelDataStorage::LevelDictionary.end() ? nullptr : &it->second;
}

// Works without a controller, since it reads just the static index and the catalogue. If the index
// has no entry, the plain colour is a default Color and the dark one comes from the null level.
engine::Color GameMainUIController::GetCurrentThemeColor(bool dark) {
  const LevelDataStorage::Level* level = LevelAt(CurrentIndex);
  if (!level) return dark ? LevelDataStorage::Level::Null().DarkThemeColor() : engine::Color();
  return dark ? level->DarkThemeColor() : level->themeColor;
}

void GameMainUIController::Awake() {
  instance = this;
  // The theme source is a member of this object, so OnDestroy has to withdraw the pointer before
  // the object is gone.
  LoadingPageController::SetThemeSource(this, &theme_);
}

void GameMainUIController::Start() {
  // Must come before JumpToLevel, which starts the colour tweens of this page; killing afterwards
  // would stop those too.
  engine::Tweens::KillAll();
  // The catalogue has to be loaded first: GetAllData walks it and JumpToLevel counts it.
  FunctionHelper::LevelStorage().LoadLevelDictionary();
  LevelCoverImage::ClearAll();
  languageToken_ = GameLanguageManager::onLanguageChanged.Add(this, &GameMainUIController::SetTitle);
  subscribed_ = true;
  GetAllData();
  JumpToLevel(CurrentIndex);
  // The page is complete by now, so handlers see the selected level. An exception from one is
  // logged and does not escape Start.
  try {
    onStart.Invoke();
  } catch (const std::exception& e) {
    engine::Log::ErrorF("[GameMainUIController] exception in onStart: {}", e.what());
  }
}

void GameMainUIController::OnDestroy() {
  // Start may not have run before the object is destroyed, and then there is no token to remove.
  if (subscribed_) GameLanguageManager::onLanguageChanged.Remove(languageToken_);
  subscribed_ = false;
  LoadingPageController::SetThemeSource(nullptr, nullptr);
  // Leaves the reference alone if another controller has already taken it over.
  if (instance.Get() == this) instance = nullptr;
}

// Takes the saved record of each level by its name key and files it under the catalogue position.
// Clearing first drops positions that no longer exist.
void GameMainUIController::GetAllData() {
  LevelData.clear();
  for (const auto& [position, level] : LevelDataStorage::LevelDictionary)
    LevelData[position] = GameDataStorage::GetData(level.nameKey);
}

// Hides the button as well as disabling it, for arrows that lead nowhere.
void GameMainUIController::ShowButton(engine::Button* button, bool on) {
  if (!button) return;
  button->SetInteractable(on);
  button->GetGameObject()->SetActive(on);
}

// Selects an entry and redraws everything that depends on it. CurrentIndex is set before SetTitle
// runs, because SetTitle reads it instead of taking an index.
void GameMainUIController::JumpToLevel(std::int32_t index) {
  const std::int32_t count = Count();
  if (count == 0) {
    engine::Log::Error("No level exists.");
    return;
  }
  // With 5 entries, 7 becomes 4 and -1 becomes 0, so a selection left from a longer catalogue
  // still lands on an entry.
  index = std::clamp(index, 0, count - 1);
  CurrentIndex = index;
  // The result is used without a null check, so catalogue keys must run from 0 to count - 1
  // without gaps.
  const LevelDataStorage::Level& level = *LevelAt(index);
  // The last entry is the end page, not a playable level: it cannot be joined and hiddenObjects
  // are switched off.
  const bool last = index == count - 1;

  SetAllColors(index);
  // An entry without pictures (the end page) shows none rather than a blank layer.
  LevelCoverImage::FadeOutAll("Cover");
  if (auto cover = TextureOf(level.foreground))
    LevelCoverImage::DisplayOrCreateNew("Cover", canvas.Get(), coverImagePrefab.Get(), cover, false);
  LevelCoverImage::FadeOutAll("BG");
  if (auto background = TextureOf(level.background))
    LevelCoverImage::DisplayOrCreateNew("BG", backgroundImageHolder.Get(), backgroundImagePrefab.Get(), background,
                                        true);
  if (AudioPlayer* player = AudioPlayer::Instance())
    player->TransitionToMusic(level.sceneName, level.musicStartTime, MusicFadeOut, MusicFadeIn, true);
  SetTitle(GameLanguageManager::CurrentLanguage());

  if (banner) {
    auto sprite = LoadSprite(level.banner);
    banner->sprite = sprite;
    if (auto* rect = banner->GetGameObject()->GetComponent<engine::RectTransform>()) rect->sizeDelta = level.bannerSize;
    // An entry without a banner sprite hides the object, so no empty image is drawn.
    banner->GetGameObject()->SetActive(sprite != nullptr);
  }
  if (joinButton) joinButton->SetInteractable(!last);
  ShowButton(leftButton.Get(), index != 0);
  // With 5 entries, index 0 shows just the right arrow, index 4 just the left one, and 1 to 3 show
  // both.
  ShowButton(rightButton.Get(), index < count - 1);

  // A position without a stored record falls back to a default one. The contains test keeps
  // operator[] from adding an entry to the map.
  const GameDataStorage::LevelData record = LevelData.contains(index) ? LevelData[index] : GameDataStorage::LevelData();
  if (percentageText) percentageText->SetText(fmt::format("{0}%", record.progress));
  // Progress is a percentage and the ring wants a fraction: 45 shows as "45%" and fills 0.45.
  if (circleProgress) circleProgress->fillAmount = static_cast<float>(record.progress) * 0.01f;
  if (diamondText) diamondText->SetText(fmt::format("{0}/10", record.diamond));
  SetCrowns(record);
  for (auto& object : hiddenObjects)
    if (object) object->SetActive(!last);
}

// Lights one crown per checkpoint, from the first on: 2 gives two lit and one plain. From 3 up all
// are lit, and they use the perfect sprite if the record also has at least 10 diamonds and 100
// progress.
void GameMainUIController::SetCrowns(const GameDataStorage::LevelData& record) {
  std::shared_ptr<engine::Sprite> sprites[3] = {crown, crown, crown};
  if (record.checkpoint >= 3) {
    const bool perfect = record.diamond >= 10 && record.progress >= 100;
    for (auto& s : sprites) s = perfect ? perfectCrownLit : crownLit;
  } else {
    for (int i = 0; i < record.checkpoint; ++i) sprites[i] = crownLit;
  }
  engine::Image* images[3] = {crown1.Get(), crown2.Get(), crown3.Get()};
  for (int i = 0; i < 3; ++i)
    if (images[i]) images[i]->sprite = sprites[i];
}

// Applies the entry's two colours. The camera background and the gradient lists fade over
// ColorTweenDuration, while the fog and the plain lists change at once.
void GameMainUIController::SetAllColors(std::int32_t index) {
  const LevelDataStorage::Level* level = LevelAt(index);
  if (!level) return;
  const engine::Color theme = level->themeColor;
  const engine::Color dark = level->DarkThemeColor();
  if (sceneCamera) {
    engine::Ref<engine::Camera> camera = sceneCamera;
    engine::Tweens::To<engine::Color>([camera] { return camera ? camera->backgroundColor : engine::Color(); },
                                      [camera](const engine::Color& c) {
                                        if (camera) camera->backgroundColor = c;
                                      },
                                      dark, ColorTweenDuration)
        .SetEase(engine::Ease::InOutSine)
        .SetTarget(camera.Get());
  }
  engine::RenderSettings::fogColor = dark;
  for (auto& g : themeColorGradientGraphics) TweenGraphicColor(g, theme);
  for (auto& g : darkThemeColorGradientGraphics) TweenGraphicColor(g, dark);
  for (auto& g : themeColorGraphics)
    if (g) g->color = FunctionHelperPages::AlphaSavedColor(*g, theme);
  for (auto& g : darkThemeColorGraphics)
    if (g) g->color = FunctionHelperPages::AlphaSavedColor(*g, dark);
}

// Also the handler for language changes, so it must cope with no level or no title text. If no
// font is found for the language, the title keeps its present one.
void GameMainUIController::SetTitle(Language language) {
  const LevelDataStorage::Level* level = LevelAt(CurrentIndex);
  if (!level || !levelTitle) return;
  levelTitle->SetText(GameLanguageManager::GetText(level->nameKey));
  if (auto font = FunctionHelper::GetCurrentLanguageFont(language, FontStyle::Bold)) levelTitle->font = font;
  // Runs after text and font are set, since the fitters size themselves to the new content. All
  // vertical passes finish before the first horizontal one.
  for (auto& fitter : fitters)
    if (fitter) fitter->SetLayoutVertical();
  for (auto& fitter : fitters)
    if (fitter) fitter->SetLayoutHorizontal();
}

void GameMainUIController::PageUp() {
  if (CurrentIndex == 0) return;
  JumpToLevel(CurrentIndex - 1);
}

void GameMainUIController::PageDown() {
  // With an empty catalogue this test does not stop the call, but JumpToLevel logs the error and
  // changes nothing.
  if (CurrentIndex + 1 == Count()) return;
  JumpToLevel(CurrentIndex + 1);
}

// Starts loading the selected level with its picture and music.
void GameMainUIController::Play() {
  const LevelDataStorage::Level* level = LevelAt(CurrentIndex);
  if (!level) {
    engine::Log::Error("No level exists.");
    return;
  }
  // Locked before the load starts, so a second press cannot start another one.
  SetAllButtonsInteractable(false);
  std::shared_ptr<engine::Sprite> picture;
  // A draw of 0.06 or less picks a secret picture. If the draw is higher or the list is empty, the
  // level's own background is used, which may be null.
  if (RandomHelper::Value01() <= SecretBackgroundChance && !secretLoadingBackgrounds.empty())
    picture = RandomHelper::GetRandom(secretLoadingBackgrounds);
  else
    picture = LoadSprite(level->background);
  // The callback may run after this menu is destroyed, so it holds a Ref and tests it instead of
  // capturing this.
  engine::Ref<GameMainUIController> self = this;
  SceneLoader(level->sceneName)
      .WithBackground(picture)
      .CuingMusic(level->sceneName)
      .OnFail([self] {
        // The load was refused: the player is still here and needs the buttons back.
        if (!self) return;
        self->SetAllButtonsInteractable(true);
        // Reads the index afresh and asks for the menu preview again, with the same start time and
        // fades as JumpToLevel.
        if (const LevelDataStorage::Level* l = LevelAt(CurrentIndex))
          if (AudioPlayer* player = AudioPlayer::Instance())
            player->TransitionToMusic(l->sceneName, l->musicStartTime, MusicFadeOut, MusicFadeIn, true);
      })
      .Load();
}

// Locking just disables the three buttons and leaves them visible. Unlocking works the state out
// again from CurrentIndex, so an arrow at either end of the catalogue stays hidden and the end
// page still cannot be joined.
void GameMainUIController::SetAllButtonsInteractable(bool enable) {
  if (!enable) {
    for (engine::Button* b : {leftButton.Get(), rightButton.Get(), joinButton.Get()})
      if (b) b->SetInteractable(false);
    return;
  }
  const std::int32_t count = Count();
  ShowButton(leftButton.Get(), CurrentIndex > 0);
  ShowButton(rightButton.Get(), CurrentIndex < count - 1);
  if (joinButton) joinButton->SetInteractable(CurrentIndex != count - 1);
}

}  // namespace Veltor::NewUI
