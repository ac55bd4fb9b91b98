#pragma once
// Registers the animation asset types (".anim.json" AnimationClip, ".controller.json" AnimatorController,
// ".timeline.json" Timeline) and the built-in "FloatProperty" track; installs the tweens too. Safe to
// call again.
namespace engine {

class AnimModule {
 public:
  static void Install();
};

}  // namespace engine
