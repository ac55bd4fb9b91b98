// Cached assets are let go before the process exits: the engine's own statics (the audio clip
// registry) may already be gone when the resource cache is torn down at exit.
#include <gtest/gtest.h>

#include "engine/core/FrameLoop.h"
#include "engine/core/Resources.h"

namespace {

class ReleaseAssets : public ::testing::Environment {
 public:
  void TearDown() override {
    engine::FrameLoop::ResetWorld();
    engine::Resources::ClearCache();
  }
};

[[maybe_unused]] ::testing::Environment* const kReleaseAssets = ::testing::AddGlobalTestEnvironment(new ReleaseAssets);

}  // namespace
