#pragma once
// Internal entry points shared by the UI update's parts.
#include <cstdint>
#include <vector>

#include "engine/render/UiDrawList.h"

namespace engine {
class RectTransform;
}

namespace engine::ui_internal {

uint64_t& gRebuildsRef();
// Layout of the objects (hierarchy order) that carry layout elements or controllers.
void RunLayout(const std::vector<RectTransform*>& objects);
// Every separately drawn canvas's batches, back to front, from the last UI update.
const UiDrawList& CombinedDrawList();

}  // namespace engine::ui_internal
