/*
 * Resolves a clip's curves to property channels once, then evaluates them at a given time into a
 * list of values, which BlendChannels can mix with another clip's list. The values point at
 * channels stored in the ClipBinding, and it refers to the clip, so the clip must outlive the
 * binding and the binding the values.
 */
#include "ClipBinding.h"

#include "engine/core/Log.h"

namespace engine {

ClipBinding::ClipBinding(const AnimationClip& clip, GameObject* root, const char* ownerName) : clip_(clip) {
  const auto& curves = clip.Curves();
  for (size_t i = 0; i < curves.size(); ++i) {
    const AnimationCurve& c = curves[i];
    GameObject* target = root;
    // An empty path means the root itself.
    if (root && !c.path.empty()) {
      Transform* t = root->GetTransform()->Find(c.path);
      target = t ? t->GetGameObject() : nullptr;
    }
    PropertyChannel ch = PropertyChannel::Resolve(target, c.componentType, c.property);
    if (!ch.Valid()) {
      Logger(ownerName).Warning("Clip " + clip.Name() + " on " + (root ? root->Name() : std::string("nothing")) +
                                ": can't bind \"" + c.path + "\" " + c.componentType + "." + c.property);
      continue;
    }
    // The curve's index is stored because skipped curves shift positions: if curve 1 of 3 fails,
    // the channels belong to curves 0 and 2.
    channels_.emplace_back(i, std::move(ch));
  }
}

void ClipBinding::Sample(float clipTime, std::vector<ChannelValue>& out) const {
  const auto& curves = clip_.Curves();
  for (const auto& [index, ch] : channels_)
    if (ch.object) out.push_back(ChannelValue{&ch, curves[index].Evaluate(clipTime)});
}

void BlendChannels(std::vector<ChannelValue>& from, const std::vector<ChannelValue>& to, float w) {
  // Fixed before appending, so `to` is matched only against the original channels.
  const size_t fromCount = from.size();
  for (const ChannelValue& t : to) {
    bool found = false;
    for (size_t i = 0; i < fromCount; ++i) {
      if (from[i].channel->SameAs(*t.channel)) {
        // From 2 towards 6 with w 0.25 gives 3.
        from[i].value += (t.value - from[i].value) * w;
        found = true;
        break;
      }
    }
    if (!found) from.push_back(t);
  }
}

}  // namespace engine
