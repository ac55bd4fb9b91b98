#pragma once
// Puts a post-processing profile over the view of the main camera while enabled. Volumes are
// global; where several hold the same effect, the one with the highest priority gives it (the
// later-created one among equals).
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/PostProcessProfile.h"

namespace engine {

class PostProcessVolume final : public Behaviour {
 public:
  PostProcessVolume();
  ~PostProcessVolume() override;

  std::shared_ptr<PostProcessProfile> profile;
  bool isGlobal = true;
  float weight = 1.0f;  // 0 switches the volume's effects off
  float priority = 0.0f;

  // Every volume, enabled or not, in creation order.
  static const std::vector<PostProcessVolume*>& All();
  // The effects of the enabled volumes, each effect taken when its enabled flag is on.
  static PostProcessStack Resolve();
};

}  // namespace engine
