#pragma once
// While the UI update runs, a rectangle checked once in a pass is not checked again until some
// layout code changes a rectangle (Touch). Outside the update every read checks its inputs.
#include <cstdint>

namespace engine::ui_internal {

bool InPass();
uint64_t PassNumber();
void BeginPass();
void EndPass();
void Touch();

}  // namespace engine::ui_internal
