/*
 * Keeps the tag list and the layer names in one table, created on first use, that the lookups and
 * definitions here share. Tags are a growing list without duplicates. Layers are fixed slots, and
 * a slot's index is also its bit in a mask.
 */
#include "engine/core/TagsAndLayers.h"

#include <algorithm>
#include <array>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {
namespace {
const Logger kLog("LayerMask");

struct Names {
  std::vector<std::string> tags{"Untagged",   "Respawn", "Finish",        "EditorOnly",
                                "MainCamera", "Player",  "GameController"};
  // The list fills slots 0 to 5; slot 3 and slots 6 to 31 hold an empty string, which means
  // unnamed.
  std::array<std::string, 32> layers{"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
};

Names& N() {
  static Names n;
  return n;
}

}  // namespace

bool Tags::Exists(std::string_view tag) {
  auto& t = N().tags;
  return std::find(t.begin(), t.end(), tag) != t.end();
}

void Tags::Define(std::string_view tag) {
  if (!tag.empty() && !Exists(tag)) N().tags.emplace_back(tag);
}

std::vector<std::string> Tags::All() {
  return N().tags;
}

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed slots are empty strings, so without this check an empty name would match slot 3.
  if (name.empty()) return -1;
  auto& l = N().layers;
  auto it = std::find(l.begin(), l.end(), name);
  return it == l.end() ? -1 : static_cast<int>(it - l.begin());
}

std::string LayerMask::LayerToName(int layer) {
  return layer >= 0 && layer < 32 ? N().layers[layer] : std::string();
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  // "Default" (0) and "Water" (4) together give 1 | 16 = 17.
  uint32_t mask = 0;
  for (auto n : names) {
    int layer = NameToLayer(n);
    if (layer < 0)
      kLog.ErrorF("unknown layer \"{}\"", n);
    else
      mask |= 1u << layer;
  }
  return mask;
}

void LayerMask::Define(int layer, std::string_view name) {
  if (layer < 0 || layer > 31) {
    kLog.ErrorF("layer index {} is outside 0..31", layer);
    return;
  }
  N().layers[layer] = std::string(name);
}

}  // namespace engine
