// Child process of the preference store tests.
//   write PATH   stores the hard texts and saves
//   check PATH   exits 0 when the store holds exactly the hard texts
//   hammer PATH  saves counter states in a loop until killed (or 30 s pass)
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "PrefsTestData.h"

using engine::PrefStore;
namespace pt = engine::prefs_test;

namespace {

int Write(const std::string& path) {
  auto store = PrefStore::Open(path);
  for (const auto& c : pt::HardTexts()) store->SetString(c.key, c.text);
  store->SetInt("int", -123456789);
  store->SetFloat("float", -0.0f);
  return store->Save() ? 0 : 1;
}

int Check(const std::string& path) {
  auto store = PrefStore::Open(path);
  const auto texts = pt::HardTexts();
  int bad = 0;
  for (const auto& c : texts) {
    if (store->KindOf(c.key) != engine::PrefKind::String || store->GetString(c.key, u"?") != c.text) {
      std::fprintf(stderr, "text of key \"%s\" differs\n", c.key.c_str());
      ++bad;
    }
  }
  if (store->Keys().size() != texts.size() + 2) ++bad;
  if (store->GetInt("int") != -123456789) ++bad;
  const float f = store->GetFloat("float", 1.0f);
  if (f != 0.0f || !std::signbit(f)) ++bad;
  return bad == 0 ? 0 : 2;
}

int Hammer(const std::string& path) {
  auto store = PrefStore::Open(path);
  int32_t counter = store->GetInt("counter");
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < end) {
    ++counter;
    store->SetInt("counter", counter);
    store->SetString("blob", pt::CounterBlob(counter));
    store->SetFloat("half", static_cast<float>(counter) / 2);
    store->SetInt("counter copy", counter);
    if (!store->Save()) return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 64;
  const std::string mode = argv[1];
  if (mode == "write") return Write(argv[2]);
  if (mode == "check") return Check(argv[2]);
  if (mode == "hammer") return Hammer(argv[2]);
  return 64;
}
