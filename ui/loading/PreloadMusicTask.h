#pragma once
// Loads a music piece into the player's cache; succeeds when the piece was loaded.
#include <string>

#include "ui/loading/ILoadingTask.h"

namespace Veltor::NewUI {

class PreloadMusicTask : public ILoadingTask {
 public:
  explicit PreloadMusicTask(std::string clipName) : _clipName(std::move(clipName)) {}

  bool WasSuccessful() const override { return wasSuccessful_; }
  engine::Routine Execute() override;
  std::string_view ClassName() const override { return "PreloadMusicTask"; }

 private:
  bool wasSuccessful_ = false;
  std::string _clipName;
};

}  // namespace Veltor::NewUI
