#pragma once
// The animator triggers an animation transition sets, one per state.
#include <string>

namespace engine {

template <class T>
class TypeBuilder;

struct AnimationTriggers {
  std::string normalTrigger = "Normal";
  std::string highlightedTrigger = "Highlighted";
  std::string pressedTrigger = "Pressed";
  std::string selectedTrigger = "Selected";
  std::string disabledTrigger = "Disabled";

  static void Reflect(TypeBuilder<AnimationTriggers>& t);
};

}  // namespace engine
