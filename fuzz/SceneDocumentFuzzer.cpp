// Scene and template documents: read and checked; a document that is accepted is built into a
// fresh scene and played for a few headless frames. FUZZ_TEMPLATE reads templates instead.
#include <cstddef>
#include <cstdint>

#include "engine/core/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/data/SceneDocument.h"
#include "fuzz/FuzzSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::InstallGame();
#ifdef FUZZ_TEMPLATE
  const auto kind = engine::SceneDocument::Kind::Template;
#else
  const auto kind = engine::SceneDocument::Kind::Scene;
#endif
  auto doc = engine::SceneDocument::Parse(fuzz::Text(data, size), "Fuzz", kind);
  if (!doc) return 0;
  engine::FrameLoop::ResetWorld();
  engine::SceneManager::CreateScene("Fuzz");
  if (doc->Build(nullptr))
    for (int frame = 0; frame < 3; ++frame) engine::FrameLoop::RunFrame(1.0 / 60);
  engine::FrameLoop::ResetWorld();
  return 0;
}
