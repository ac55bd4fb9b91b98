#pragma once
// One unit of preparation work the loading page runs before (or after) a scene load.
#include <string_view>

#include "engine/core/Routine.h"

namespace Veltor::NewUI {

class ILoadingTask {
 public:
  virtual ~ILoadingTask() = default;
  // Result of the last Execute; read only after its routine has ended.
  virtual bool WasSuccessful() const = 0;
  // May span frames. The task must outlive the routine (the loader holds it while it runs).
  virtual engine::Routine Execute() = 0;
  // Named in the log when the task fails.
  virtual std::string_view ClassName() const = 0;
};

}  // namespace Veltor::NewUI
