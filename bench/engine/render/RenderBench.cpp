// Frame time for 2,000 lit, fogged boxes at 1280x720 on the GL backend (under SDL's offscreen
// driver when there is no display: Mesa's software rasteriser). Each frame ends with glFinish so
// the time is the whole frame, not just the submission. Reports the median and 99th percentile.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

using namespace engine;

namespace {

// Fills the engine's global world with one fixed scene and times frames over it under two quality
// set-ups. main opens a hidden window, installs a GL backend in Renderer and registers the two
// cases. Each case goes through Frames, which applies the quality settings, builds the scene, runs
// warm-up frames and then collects samples. World, render settings and quality settings are shared
// global state, so Frames sets them again for each case.
void BuildScene() {
  FrameLoop::ResetWorld();
  SceneManager::CreateScene("Bench");
  RenderSettings::Reset();
  RenderSettings::fog = true;
  RenderSettings::fogMode = FogMode::Linear;
  RenderSettings::fogStartDistance = 10;
  RenderSettings::fogEndDistance = 90;
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  Camera* c = cam->AddComponent<Camera>();
  c->farClipPlane = 150;
  cam->GetTransform()->SetPosition({0, 18, -20});
  cam->GetTransform()->SetEulerAngles({25, 0, 0});
  GameObject* sun = GameObject::Create("Sun");
  sun->GetTransform()->SetEulerAngles({50, 30, 0});
  Light* l = sun->AddComponent<Light>();
  l->shadows = LightShadows::Soft;
  std::shared_ptr<Material> mats[4];
  for (int i = 0; i < 4; ++i) {
    mats[i] = std::make_shared<Material>();
    // Dividing by 4.0f keeps the hues apart at 0, 0.25, 0.5 and 0.75; an integer division would
    // give 0 for all four.
    mats[i]->SetMainColor(Color::HSVToRGB(i / 4.0f, 0.6f, 0.9f));
  }
  auto cube = Mesh::Primitive(PrimitiveType::Cube);
  for (int i = 0; i < 2000; ++i) {
    GameObject* g = GameObject::Create("Box");
    // 40 rows of 50 boxes, the row being the integer quotient i / 50. Box 1999 lands at x = 24 *
    // 1.6 = 38.4 and z = 39 * 1.8 = 70.2; the farthest centres are about 100 units from the
    // camera, inside its far plane of 150.
    g->GetTransform()->SetPosition({(i % 50 - 25) * 1.6f, 0, (i / 50) * 1.8f});
    g->GetTransform()->SetEulerAngles({0, i * 7.0f, 0});
    g->AddComponent<MeshFilter>(cube);
    g->AddComponent<MeshRenderer>(mats[i % 4]);
  }
}

void Frames(benchmark::State& state, int qualityLevel, int samples, bool shadows) {
  QualitySettings::SetQualityLevel(qualityLevel);
  QualitySettings::SetAntiAliasing(samples);
  QualitySettings::SetShadows(shadows ? ShadowQuality::All : ShadowQuality::Disable);
  BuildScene();
  for (int i = 0; i < 3; ++i) {  // uploads and first-use costs out of the way
    FrameLoop::RunFrame(1.0 / 60);
    glFinish();
  }
  std::vector<double> ms;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    FrameLoop::RunFrame(1.0 / 60);
    glFinish();
    // The elapsed time is worked out before push_back stores it, so growth of the vector stays out
    // of the sample.
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  // With 120 samples the index is 118 (118.8 cut down), the second slowest frame.
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, static_cast<size_t>(ms.size() * 0.99))];
  state.counters["draws"] =
      static_cast<double>(Renderer::Backend()->Stats().drawCalls) / Renderer::Backend()->Stats().frames;
  FrameLoop::ResetWorld();
}

void BM_Boxes2000_Plain(benchmark::State& s) {
  Frames(s, 2, 0, false);
}
void BM_Boxes2000_High(benchmark::State& s) {
  Frames(s, 2, 2, true);
}

}  // namespace

int main(int argc, char** argv) {
  Log::SetConsoleEnabled(false);
  // Must come before the window opens, as SDL picks its video driver when video starts.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Window window;
  WindowOptions o;
  o.width = 1280;
  o.height = 720;
  // With vsync on, waiting for the display could hide the real cost of a frame.
  o.vsync = false;
  o.hidden = true;
  if (!window.Open(o)) {
    fprintf(stderr, "render_bench: %s\n", window.Error().c_str());
    return 1;
  }
  auto backend = RenderBackend::CreateGL();
  if (!backend) {
    fprintf(stderr, "render_bench: GL backend did not start\n");
    return 1;
  }
  Renderer::Install(backend);
  fprintf(stderr, "render_bench: %s\n", window.GlVersion().c_str());
  benchmark::RegisterBenchmark("Boxes2000/1280x720/noAA_noShadows", BM_Boxes2000_Plain)
      ->Iterations(120)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Boxes2000/1280x720/msaa2_shadows", BM_Boxes2000_High)
      ->Iterations(120)
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The backend is let go before return destroys the window, as GL objects need a live context to
  // be released.
  Renderer::Uninstall();
  backend.reset();
  return 0;
}
