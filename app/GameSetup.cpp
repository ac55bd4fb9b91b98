#include "app/GameSetup.h"

#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/GameRunner.h"
#include "app/TapLog.h"
#include "app/demo/DemoSpinner.h"
#include "engine/anim/AnimModule.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Objects.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Time.h"
#include "engine/data/DataModule.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiRenderer.h"
#include "engine/video/VideoModule.h"
#include "gameplay/checkpoints/CheckpointTypes.h"
#include "gameplay/collectibles/CollectibleTypes.h"
#include "gameplay/environment/EnvironmentTypes.h"
#include "gameplay/line/GameplayTypes.h"
#include "gameplay/line/MainLine.h"
#include "gameplay/pages/LevelPages.h"
#include "gameplay/triggers/GuidelineManager.h"
#include "gameplay/triggers/RigAndTriggerTypes.h"
#include "music/AudioPlayer.h"
#include "presentation/PresentationTypes.h"
#include "presentation/lyrics/LyricsTypes.h"
#include "storage/GameDataStorage.h"
#include "storage/settings/SettingsTypes.h"
#include "ui/levelpages/LevelPagesTypes.h"
#include "ui/levelpages/PageTimeline.h"
#include "ui/loading/LoadingPageController.h"
#include "ui/loading/LoadingTypes.h"
#include "ui/localization/LocalizationTypes.h"
#include "ui/menu/GoToWebsite.h"
#include "ui/menu/MenuTypes.h"
#include "ui/options/OptionsTypes.h"
#include "ui/transitions/TransitionsTypes.h"

namespace app {
namespace {

std::unique_ptr<engine::Window> offscreenWindow;

double MusicPosition() {
  // Only a player that exists already: asking for the instance would create one.
  auto* player = engine::FindObjectOfType<Veltor::AudioPlayer>();
  if (!player || player->CurrentState() == Veltor::AudioPlayer::PlaybackState::Stopped) return -1;
  return player->PlaybackTime();
}

// Screen-space canvases (covers, later the pages) draw over every camera.
std::shared_ptr<engine::RenderBackend> WithOverlays(std::shared_ptr<engine::RenderBackend> backend) {
  return engine::UiRenderer::WrapBackend(std::move(backend));
}

bool StartRenderer(const SetupOptions& o, engine::Window* window) {
  switch (o.renderer) {
    case RendererKind::None:
      return true;
    case RendererKind::Null:
      // Nothing reads a headless game's draw counts: the cameras' work is skipped.
      engine::Renderer::Install(WithOverlays(engine::RenderBackend::CreateNull(false)));
      return true;
    case RendererKind::Offscreen: {
      // A real GL context without a display, for pictures of headless runs.
      setenv("SDL_VIDEODRIVER", "offscreen", 0);
      offscreenWindow = std::make_unique<engine::Window>();
      engine::WindowOptions wo;
      wo.hidden = true;
      wo.vsync = false;
      if (!offscreenWindow->Open(wo)) {
        std::cerr << "linegame: no offscreen GL context: " << offscreenWindow->Error() << "\n";
        return false;
      }
      engine::Renderer::Install(WithOverlays(engine::RenderBackend::CreateGL()));
      engine::Renderer::SetScreenSize(offscreenWindow->Width(), offscreenWindow->Height());
      return true;
    }
    case RendererKind::Window:
      engine::Renderer::Install(WithOverlays(engine::RenderBackend::CreateGL()));
      if (window) engine::Renderer::SetScreenSize(window->Width(), window->Height());
      return true;
  }
  return true;
}

// The line player's state at the end of a run, and its level's stored record.
// Autoplay starts the run (and every run after a revival) as the player's first tap would: it taps
// while the line waits for that tap.
void TapToStart() {
  Veltor::MainLine* line = Veltor::MainLine::Instance();
  if (!line || !line->allowClick || line->Started || line->Stopped) return;
  if (line->IsInvoking(&Veltor::MainLine::StartMusicAdvanced)) return;  // started, the line follows the music
  if (Veltor::LevelPages::IsLoading()) return;                          // the page still covers the level
  engine::Input::InjectTap({0, 0}, engine::Time::UnscaledTime());
}

void LineSummary(nlohmann::ordered_json& j) {
  j["musicTime"] = MusicTime();
  auto lines = engine::FindObjectsOfType<Veltor::MainLine>();
  if (lines.empty()) return;
  Veltor::MainLine* line = lines.front();
  engine::Vector3 p = line->GetTransform()->Position();
  j["line"] = {
      {"Started", line->Started},    {"Stopped", line->Stopped},           {"Won", line->Won},
      {"position", {p.x, p.y, p.z}}, {"DiamondCount", line->DiamondCount}, {"CheckpointCount", line->CheckpointCount}};
  auto record = Veltor::NewUI::GameDataStorage::GetData(line->currentLevelKey);
  j["record"] = {{"level", line->currentLevelKey},
                 {"progress", record.progress},
                 {"diamonds", record.diamond},
                 {"crowns", record.checkpoint}};
}

// When each of the level's pages came into view and went out of it, in run time.
void PagesSummary(nlohmann::ordered_json& j) {
  nlohmann::ordered_json pages = nlohmann::ordered_json::array();
  for (const auto& e : Veltor::NewUI::PageTimeline::Entries())
    pages.push_back({{"time", e.time}, {"page", e.page}, {"shown", e.shown}});
  j["pages"] = std::move(pages);
}

// The loading page's finished loads, in run time, and whether one still runs.
void LoadsSummary(nlohmann::ordered_json& j) {
  nlohmann::ordered_json loads = nlohmann::ordered_json::array();
  for (const auto& l : Veltor::NewUI::LoadingPageController::LoadHistory())
    loads.push_back({{"time", l.time}, {"scene", l.scene}, {"success", l.success}});
  j["loads"] = std::move(loads);
  j["loading"] = Veltor::LevelPages::IsLoading();
}

}  // namespace

void GameSetup::RegisterTypes() {
  engine::TypeRegistry::Register<DemoSpinner>("DemoSpinner");
  engine::TypeRegistry::Register<Veltor::AudioPlayer>("AudioPlayer");
  Veltor::RegisterGameplayTypes();
  Veltor::RegisterRigAndTriggerTypes();
  Veltor::RegisterCollectibleTypes();
  Veltor::RegisterEnvironmentTypes();
  Veltor::RegisterCheckpointTypes();
  Veltor::NewUI::RegisterLevelPagesTypes();
  Veltor::NewUI::RegisterLocalizationTypes();
  Veltor::NewUI::RegisterLoadingTypes();
  Veltor::NewUI::RegisterTransitionsTypes();
  Veltor::RegisterPresentationTypes();
  RegisterLyricsTypes();
  Veltor::NewUI::RegisterSettingsTypes();
  Veltor::NewUI::RegisterOptionsTypes();
  Veltor::NewUI::RegisterMenuTypes();
}

bool GameSetup::Install(const SetupOptions& options, engine::Window* window) {
  static bool installed = false;
  engine::Application::SetHeadless(options.headless);
  if (installed) return true;
  installed = true;
  engine::ProjectSettings::Load();
  engine::DataModule::Install();
  engine::Input::Install();
  engine::AudioSettings audio;
  audio.backend = options.headless ? engine::AudioBackendKind::Offline : engine::AudioBackendKind::Auto;
  // Nobody hears a headless game: its songs need their lengths, not their samples.
  audio.offlineSamples = !options.headless;
  engine::Audio::Install(audio);
  engine::Tweens::Install();
  engine::AnimModule::Install();
  engine::Physics::Install();
  if (!StartRenderer(options, window)) return false;
  engine::UiModule::Install();
  engine::VideoModule::Install();
  RegisterTypes();
  // SDL starts the desktop's opener directly, with the address as one argument and no shell.
  if (!options.headless)
    Veltor::NewUI::GoToWebsite::SetOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
  SetMusicTimeSource(&MusicPosition);
  if (options.autoplay) {
    Veltor::GuidelineManager::SetAutoplayAll(true);
    // Before the input system, so the tap is seen in the same frame.
    if (options.autoplayStarts)
      engine::FrameLoop::AddSystem(engine::FramePhase::Input, "autoplay start", &TapToStart, -1);
  }
  GameRunner::AddSummaryHook(&LineSummary);
  GameRunner::AddSummaryHook(&LoadsSummary);
  Veltor::NewUI::LoadingPageController::SetHistoryClock(&GameRunner::RunTime);
  GameRunner::AddSummaryHook(&PagesSummary);
  Veltor::NewUI::PageTimeline::SetClock(&GameRunner::RunTime);
  return true;
}

void GameSetup::Shutdown() {
  engine::Application::Quit();
  // Components may still write settings as they go, so the store is saved after them.
  engine::FrameLoop::ResetWorld();
  engine::Prefs::Close();
  engine::Audio::Shutdown();
}

bool GameSetup::Screenshot(const std::string& file) {
  return engine::Screenshot::Capture(file);
}

}  // namespace app
