// Loading a large scene document: parse, check and build 10,000 objects, each with a transform
// and one small component.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/data/DataModule.h"
#include "engine/data/JsonDocument.h"
#include "engine/data/SceneDocument.h"
#include "engine/data/TypeRegistry.h"

namespace {

// Gives the documents a component with a number, an integer, a vector and a reference, so that
// several kinds of field are read. The names in Reflect must match those MakeDocument writes.
class Marker : public engine::Behaviour {
 public:
  float speed = 1;
  int lane = 0;
  engine::Vector3 offset;
  engine::Ref<engine::GameObject> next;
  static void Reflect(engine::TypeBuilder<Marker>& t) {
    t.Field("speed", &Marker::speed)
        .Field("lane", &Marker::lane)
        .Field("offset", &Marker::offset)
        .Field("next", &Marker::next);
  }
};

// Ids run from 1 to `count`, which leaves 0 free to mean "no parent". In each group of ten the
// first object is the parent: 11 has none, and 15 gets 15 - 14 % 10 = 11.
std::string MakeDocument(int count) {
  std::string s = "{\"format\": 1, \"objects\": [\n";
  for (int i = 1; i <= count; ++i) {
    // Groups of ten: one parent and nine children, like the blocks of a track.
    int parent = (i - 1) % 10 == 0 ? 0 : i - (i - 1) % 10;
    s += "{\"id\": " + std::to_string(i) + ", \"name\": \"Block" + std::to_string(i) + "\"";
    if (parent) s += ", \"parent\": " + std::to_string(parent);
    s += ", \"transform\": {\"position\": [" + std::to_string(i * 0.5) + ", 0, " + std::to_string(i) +
         "], \"rotation\": [0, 45, 0], \"scale\": [1, 1, 1]}";
    // `next` names the following object, so every reference points forward to one that comes later
    // in the text; the last object has null.
    s += ", \"components\": [{\"type\": \"Bench.Marker\", \"speed\": 1.5, \"lane\": " + std::to_string(i % 4) +
         ", \"offset\": [0, 0.25, 0], \"next\": " + (i < count ? "{\"ref\": " + std::to_string(i + 1) + "}" : "null") +
         "}]}";
    // JSON allows no comma after the last element.
    s += i < count ? ",\n" : "\n";
  }
  return s + "]}\n";
}

void BM_LoadScene10k(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::DataModule::Install();
  // Registered before the parse, as the document names its components by this string.
  engine::TypeRegistry::Register<Marker>("Bench.Marker");
  const std::string text = MakeDocument(10000);
  for (auto _ : state) {
    engine::Scene* scene = engine::SceneManager::CreateScene("Bench");
    auto doc = engine::SceneDocument::Parse(text, "Scenes/Bench.scene.json");
    // A refused document skips the build and is reported below as an error instead of as a very
    // fast run.
    bool ok = doc && doc->Build(scene);
    benchmark::DoNotOptimize(ok);
    if (!ok) state.SkipWithError("document refused");
    // Tearing down the 10,000 objects is kept out of the measured time, yet it must happen in each
    // round so that scenes do not pile up.
    state.PauseTiming();
    engine::FrameLoop::ResetWorld();
    state.ResumeTiming();
  }
  state.counters["objects"] = 10000;
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadScene10k)->Unit(benchmark::kMillisecond);

void BM_ParseAndCheckOnly10k(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::DataModule::Install();
  engine::TypeRegistry::Register<Marker>("Bench.Marker");
  const std::string text = MakeDocument(10000);
  // No scene is made here, so the gap to BM_LoadScene10k is roughly the cost of building.
  for (auto _ : state) {
    auto doc = engine::SceneDocument::Parse(text, "Scenes/Bench.scene.json");
    benchmark::DoNotOptimize(doc);
  }
}
BENCHMARK(BM_ParseAndCheckOnly10k)->Unit(benchmark::kMillisecond);

// The JSON text alone, into the reader's compact values (no checks).
void BM_ParseJsonOnly10k(benchmark::State& state) {
  // Needs no registered types, since the text is not checked against them.
  const std::string text = MakeDocument(10000);
  for (auto _ : state) {
    engine::JsonDocument doc = engine::JsonDocument::Parse(text);
    benchmark::DoNotOptimize(doc);
  }
}
BENCHMARK(BM_ParseJsonOnly10k)->Unit(benchmark::kMillisecond);

// The build alone: objects, components and fields from a checked document.
void BM_BuildOnly10k(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::DataModule::Install();
  engine::TypeRegistry::Register<Marker>("Bench.Marker");
  // Parsed once, outside the timed loop; every round builds from this same document.
  auto doc = engine::SceneDocument::Parse(MakeDocument(10000), "Scenes/Bench.scene.json");
  for (auto _ : state) {
    engine::Scene* scene = engine::SceneManager::CreateScene("Bench");
    bool ok = doc && doc->Build(scene);
    benchmark::DoNotOptimize(ok);
    state.PauseTiming();
    engine::FrameLoop::ResetWorld();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildOnly10k)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
