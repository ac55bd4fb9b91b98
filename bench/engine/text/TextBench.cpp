// Text layout: 10,000 characters of rich text in six languages, laid out again and again (the
// glyphs are in the atlases after the first layout). Goal: under 2 ms per layout, and no memory
// allocated by a layout of text whose glyphs are already rasterised ("allocs" counter: 0).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "bench/support/CountingAllocator.h"
#include "engine/core/Log.h"
#include "engine/text/TextGenerator.h"

namespace {

using namespace engine;

std::string RichSample(std::size_t characters) {
  // Each piece: tags plus 50 displayed characters.
  const char* pieces[] = {
      "The <b>quick</b> brown fox <color=#FF8800FF>jumps</color> over the lazy dog. ",
      "<size=30>\xE5\xBF\xAB\xE9\x80\x9F</size>\xE7\x9A\x84\xE6\xA3\x95\xE8\x89\xB2\xE7\x8B\x90\xE7\x8B\xB8\xE8\xB7"
      "\xB3\xE8\xBF\x87\xE6\x87\x92\xE7\x8B\x97\xE3\x80\x82 ",
      "<i>Ti\xE1\xBA\xBFng Vi\xE1\xBB\x87t</i> c\xC3\xB3 d\xE1\xBA\xA5u: \xE1\xBB\x87 \xE1\xBB\x9F ",
      "Selamat <alpha=#CC>datang<alpha=#FF> di permainan ini. ",
      "\xD0\xA3\xD0\xBA\xD1\x80\xD0\xB0\xD1\x97\xD0\xBD\xD1\x81\xD1\x8C\xD0\xBA\xD0\xB0 \xD2\x91\xD0\xB0\xD0\xBD"
      "\xD0\xBE\xD0\xBA. ",
  };
  std::string out;
  std::size_t shown = 0, i = 0;
  RichText parsed;
  while (shown < characters) {
    out += pieces[i++ % 5];
    RichTextParser::Parse(out, true, 20, parsed);
    shown = parsed.chars.size();
  }
  return out;
}

void BM_LayoutRichText10k(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  static auto font = std::make_shared<Font>("Bench", std::vector<std::string>{"Noto Sans", "Noto Sans CJK SC"}, 400);
  const std::string text = RichSample(10000);
  TextGenerationSettings s;
  s.font = font;
  s.fontSize = 20;
  s.extents = {1200, 100000};
  TextGenerator gen;
  TextInfo info;
  gen.Populate(text, s, info);  // rasterises every glyph once
  gen.Populate(text, s, info);
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = bench_support::AllocationCount();
    gen.Populate(text, s, info);
    allocations += bench_support::AllocationCount() - before;
    benchmark::DoNotOptimize(info.characters.data());
  }
  state.counters["chars"] = static_cast<double>(info.CharacterCount());
  state.counters["lines"] = static_cast<double>(info.LineCount());
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LayoutRichText10k)->Unit(benchmark::kMillisecond);

void BM_ParseRichText10k(benchmark::State& state) {
  const std::string text = RichSample(10000);
  RichText parsed;
  for (auto _ : state) {
    RichTextParser::Parse(text, true, 20, parsed);
    benchmark::DoNotOptimize(parsed.chars.data());
  }
}
BENCHMARK(BM_ParseRichText10k)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
