#pragma once
// Runs a callback within the frame it starts in. An absent callback succeeds; one that throws is
// logged and fails, so the load aborts instead of the error escaping.
#include <functional>

#include "ui/loading/ILoadingTask.h"

namespace Veltor::NewUI {

class CustomActionTask : public ILoadingTask {
 public:
  explicit CustomActionTask(std::function<void()> action) : _action(std::move(action)) {}

  bool WasSuccessful() const override { return wasSuccessful_; }
  engine::Routine Execute() override;
  std::string_view ClassName() const override { return "CustomActionTask"; }

 private:
  bool wasSuccessful_ = false;
  std::function<void()> _action;
};

}  // namespace Veltor::NewUI
