#pragma once
// A clip's curves resolved against the object that plays it.
#include <vector>

#include "PropertyChannel.h"
#include "engine/anim/AnimationClip.h"

namespace engine {

class ClipBinding {
 public:
  // Curves naming missing objects or unknown properties are reported once here and then skipped.
  ClipBinding(const AnimationClip& clip, GameObject* root, const char* ownerName);
  void Sample(float clipTime, std::vector<ChannelValue>& out) const;

 private:
  const AnimationClip& clip_;
  std::vector<std::pair<size_t, PropertyChannel>> channels_;
};

// Mixes `to` over `from` by weight w: channels in both are interpolated, the others kept as they are.
void BlendChannels(std::vector<ChannelValue>& from, const std::vector<ChannelValue>& to, float w);

}  // namespace engine
