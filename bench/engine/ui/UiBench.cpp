// A canvas of 500 widgets: layout and draw list after one change, and a frame where nothing
// changes (which must allocate nothing). Run: build/.../bench/engine/ui/ui_bench
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/support/CountingAllocator.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiUpdate.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using namespace engine;

// Builds a grid of widgets in the global world and measures what UiRenderer::CollectOverlay costs
// after a colour change, after a layout change and after no change at all. Build resets the world,
// so each benchmark starts from a fresh canvas. The pointers kept here are not owned: they refer
// to components of that world and must not be used after the next reset. The timed loops change at
// most one field, then ask for the overlay's vertices, which makes the pending work happen.
struct Gallery {
  std::vector<Image*> images;
  std::vector<LayoutElement*> cells;
};

// 20 rows in a column, 24 sliced images in each row: 500 graphics with the row backgrounds.
Gallery Build() {
  FrameLoop::ResetWorld();
  UiModule::Install();
  SceneManager::CreateScene("Bench");
  // The null backend stands in for a real one, so the figures hold no GPU work.
  Renderer::Install(UiRenderer::WrapBackend(RenderBackend::CreateNull()));
  Renderer::SetScreenSize(1920, 1080);
  auto texture = std::make_shared<Texture2D>(32, 32, "Frame");
  auto sprite = Sprite::Create(texture, {0, 0, 32, 32});
  sprite->SetBorder({8, 8, 8, 8});
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  auto* scaler = canvas->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  GameObject* column = GameObject::Create("Column");
  column->GetTransform()->SetParent(canvas->GetTransform(), false);
  auto* crt = column->AddComponent<RectTransform>();
  // Anchors at opposite corners with a zero sizeDelta stretch the column over the whole canvas.
  crt->anchorMin = {0, 0};
  crt->anchorMax = {1, 1};
  crt->sizeDelta = {0, 0};
  column->AddComponent<VerticalLayoutGroup>()->spacing = 2;
  Gallery g;
  for (int r = 0; r < 20; ++r) {
    GameObject* row = GameObject::Create("Row");
    row->GetTransform()->SetParent(column->GetTransform(), false);
    row->AddComponent<RectTransform>();
    // The row's background goes in before its 24 cells, so row r starts at images[25 * r]; cells
    // holds no backgrounds and ends up with 20 * 24 = 480 entries.
    g.images.push_back(row->AddComponent<Image>());
    row->AddComponent<HorizontalLayoutGroup>()->spacing = 2;
    for (int c = 0; c < 24; ++c) {
      GameObject* cell = GameObject::Create("Cell");
      cell->GetTransform()->SetParent(row->GetTransform(), false);
      cell->AddComponent<RectTransform>();
      Image* image = cell->AddComponent<Image>();
      image->sprite = sprite;
      image->type = Image::Type::Sliced;
      g.images.push_back(image);
      g.cells.push_back(cell->AddComponent<LayoutElement>());
    }
  }
  // Pays for the first full layout here, outside the timed loops.
  UiUpdate::Run();
  return g;
}

void BM_OneColourChange(benchmark::State& state) {
  Gallery g = Build();
  int i = 0;
  for (auto _ : state) {
    Image* image = g.images[static_cast<size_t>(i++) % g.images.size()];
    // Flips between 0.25 and 1, so each write is a real change, also when the index wraps round
    // after 500 iterations and meets the same image again.
    image->color.g = image->color.g > 0.5f ? 0.25f : 1.0f;
    benchmark::DoNotOptimize(UiRenderer::CollectOverlay().vertices.data());
  }
  state.counters["graphics"] = static_cast<double>(g.images.size());
}
BENCHMARK(BM_OneColourChange)->Unit(benchmark::kMicrosecond);

void BM_OneLayoutChange(benchmark::State& state) {
  Gallery g = Build();
  int i = 0;
  for (auto _ : state) {
    LayoutElement* cell = g.cells[static_cast<size_t>(i++) % g.cells.size()];
    // Alternates between 2 and 1 for the same reason: storing an equal value would leave nothing
    // to lay out.
    cell->flexibleWidth = cell->flexibleWidth > 1 ? 1 : 2;
    benchmark::DoNotOptimize(UiRenderer::CollectOverlay().vertices.data());
  }
}
BENCHMARK(BM_OneLayoutChange)->Unit(benchmark::kMicrosecond);

void BM_NothingChanges(benchmark::State& state) {
  Gallery g = Build();
  // One collection before the count starts, so that buffers filled on first use are not charged to
  // the idle frames.
  UiRenderer::CollectOverlay();
  long long before = bench_support::AllocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(UiRenderer::CollectOverlay().vertices.data());
  state.counters["allocations_per_update"] =
      static_cast<double>(bench_support::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_NothingChanges)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
