#pragma once
// The project's tags and the 32 named layers. The lists come from assets/ProjectSettings.json.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Tags {
 public:
  static bool Exists(std::string_view tag);
  static void Define(std::string_view tag);
  static std::vector<std::string> All();
};

class LayerMask {
 public:
  LayerMask() = default;
  explicit LayerMask(uint32_t bits) : value(bits) {}
  uint32_t value = 0;
  bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }

  static constexpr uint32_t Everything = 0xFFFFFFFFu;
  // -1 for an unknown name.
  static int NameToLayer(std::string_view name);
  // Empty for an unnamed layer.
  static std::string LayerToName(int layer);
  // Unknown names are reported and left out.
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
  static void Define(int layer, std::string_view name);
};

}  // namespace engine
