// What a change of language costs the frame it happens in: parsing one shipped dictionary, and the
// whole switch (parse, store, notify); and what one text lookup costs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/prefs/Prefs.h"
#include "storage/GameDictionary.h"
#include "storage/GameLanguageManager.h"

namespace {

using Veltor::NewUI::GameDictionary;
using Veltor::NewUI::GameLanguageManager;
using Veltor::NewUI::Language;

// Read in binary, so the text keeps the file's exact bytes and its size is the one the throughput
// is worked out from. A file that can't be opened gives an empty string.
std::string ShippedText(const char* language) {
  std::ifstream in(std::string(LINEGAME_SOURCE_DIR) + "/assets/Dictionary/" + language + ".txt", std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The static's initialiser runs on the first call only, so the benchmarks that call this share one
// set-up however often the library re-runs them.
void Install() {
  static const bool done = [] {
    engine::Log::SetConsoleEnabled(false);
    engine::Resources::SetRoot(std::string(LINEGAME_SOURCE_DIR) + "/assets");
    // mkdtemp writes the folder's real name over the X's, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/localization-bench-XXXXXX";
    if (mkdtemp(pattern)) engine::Prefs::Open(std::string(pattern) + "/prefs.db");
    engine::Prefs::SetInt("VELTOR:GAME_DEFAULT_LANGUAGE", 0);
    return true;
  }();
  (void)done;
}

void BM_ParseDictionary(benchmark::State& state) {
  const std::string text = ShippedText("vi_vn");
  for (auto _ : state) benchmark::DoNotOptimize(GameDictionary::Parse(text, "vi_vn"));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseDictionary);

void BM_SwitchLanguage(benchmark::State& state) {
  Install();
  bool traditional = false;
  for (auto _ : state) {
    // Flipped before use: a run goes zh_tw, uk_ua, zh_tw, so each iteration after the first asks
    // for a language other than the one just set.
    traditional = !traditional;
    GameLanguageManager::SetCurrentLanguage(traditional ? Language::zh_tw : Language::uk_ua);
  }
}
BENCHMARK(BM_SwitchLanguage)->Unit(benchmark::kMicrosecond);

void BM_GetText(benchmark::State& state) {
  Install();
  // Set before the loop, so the switch stays out of the timed lookups.
  GameLanguageManager::SetCurrentLanguage(Language::en_us);
  for (auto _ : state) benchmark::DoNotOptimize(GameLanguageManager::GetText("settings.about.version_current"));
}
BENCHMARK(BM_GetText);

}  // namespace

BENCHMARK_MAIN();
