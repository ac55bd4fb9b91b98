#pragma once
// Cues a music piece (loaded and placed at 0, not played); succeeds when the piece was assigned.
#include <string>

#include "ui/loading/ILoadingTask.h"

namespace Veltor::NewUI {

class CueMusicTask : public ILoadingTask {
 public:
  explicit CueMusicTask(std::string clipName) : _clipName(std::move(clipName)) {}

  bool WasSuccessful() const override { return wasSuccessful_; }
  engine::Routine Execute() override;
  std::string_view ClassName() const override { return "CueMusicTask"; }

 private:
  bool wasSuccessful_ = false;
  std::string _clipName;
};

}  // namespace Veltor::NewUI
