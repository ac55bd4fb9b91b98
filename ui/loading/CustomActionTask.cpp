/*
 * Runs the stored action in one go and turns an exception into a failed result.
 */
#include "ui/loading/CustomActionTask.h"

#include <exception>

#include "engine/core/Log.h"

namespace Veltor::NewUI {

engine::Routine CustomActionTask::Execute() {
  wasSuccessful_ = true;
  if (_action) {
    try {
      _action();
    } catch (const std::exception& e) {
      engine::Log::ErrorF("[LoadingPage] Exception in a CustomActionTask: {}", e.what());
      wasSuccessful_ = false;
    } catch (...) {
      engine::Log::Error("[LoadingPage] Exception in a CustomActionTask: unknown error");
      wasSuccessful_ = false;
    }
  }
  // Nothing above is awaited, so this statement is what makes the function a coroutine.
  co_return;
}

}  // namespace Veltor::NewUI
