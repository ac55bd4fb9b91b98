#pragma once
// Running the engine headless at frames of 1/60 s: the modules a whole level needs (offline audio,
// the null renderer), waiting for a loaded level to prepare, and taps. Tests and benchmarks share it.
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Time.h"
#include "engine/data/DataModule.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "gameplay/line/MainLine.h"

namespace test_support {

inline constexpr double kFrame = 1.0 / 60;

// Once per process.
inline void InstallHeadlessEngine() {
  static bool done = [] {
    engine::Application::SetHeadless(true);
    engine::Log::SetConsoleEnabled(false);
    engine::ProjectSettings::Load();
    engine::DataModule::Install();
    engine::Input::Install();
    engine::Audio::Install(engine::AudioBackendKind::Offline);
    engine::Tweens::Install();
    engine::Physics::Install();
    engine::Renderer::Install(engine::RenderBackend::CreateNull());
    return true;
  }();
  (void)done;
}

// Runs frames of a just loaded level until its line accepts taps; false if it never does. Headless,
// the music decodes at once, so this takes the same frames on every machine. The first frame runs in
// any case: it starts the line.
inline bool RunUntilPrepared(const Veltor::MainLine& line) {
  engine::FrameLoop::RunFrame(kFrame);
  for (int i = 0; i < 600 && !line.allowClick; ++i) engine::FrameLoop::RunFrame(kFrame);
  return line.allowClick;
}

// A tap seen by the next frame; runs that frame.
inline void TapAndFrame() {
  engine::Input::InjectTap({100, 100}, engine::Time::UnscaledTime());
  engine::FrameLoop::RunFrame(kFrame);
}

}  // namespace test_support
