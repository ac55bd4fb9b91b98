#pragma once
// Plays keyframe clips from a list by name, without a state machine.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

class ClipBinding;
template <class T>
class TypeBuilder;

class Animation : public Behaviour {
 public:
  // A clip of the list under the name it is played by.
  struct Entry {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
  };

  static void Reflect(TypeBuilder<Animation>& t);
  Animation();
  ~Animation() override;

  // Adds a clip under `name` (the clip's own name when empty); the first one added becomes the default.
  void AddClip(std::shared_ptr<AnimationClip> clip, std::string name = {});
  std::shared_ptr<AnimationClip> GetClip(std::string_view name) const;
  void SetClip(std::shared_ptr<AnimationClip> clip);  // the default clip
  const std::shared_ptr<AnimationClip>& Clip() const { return defaultClip_; }

  bool PlayAutomatically() const { return playAutomatically_; }
  void SetPlayAutomatically(bool play) { playAutomatically_ = play; }
  // Overrides the clips' own wrap mode unless Default.
  WrapMode GetWrapMode() const { return wrapMode_; }
  void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }

  // From the start; false (after logging) when there is no such clip.
  bool Play();
  bool Play(std::string_view name);
  void Stop();
  bool IsPlaying() const { return playing_ != nullptr; }
  bool IsPlaying(std::string_view name) const;
  float PlayTime() const { return time_; }
  // Writes the pose of the playing clip at its time now.
  void Sample();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  const ClipBinding* BindingFor(const AnimationClip& clip);

  std::vector<Entry> clips_;
  std::vector<std::pair<const AnimationClip*, std::unique_ptr<ClipBinding>>> bindings_;
  std::shared_ptr<AnimationClip> defaultClip_;
  std::shared_ptr<AnimationClip> playing_;
  std::string playingName_;
  float time_ = 0;
  bool playAutomatically_ = true;
  WrapMode wrapMode_ = WrapMode::Default;
};

}  // namespace engine
