#pragma once
// Plays a Timeline: every evaluated frame, each track's mixer gets the weights and behaviours of its
// clips at the current time. The graph (mixers and behaviours) is built at the first Play or Evaluate
// and torn down by Stop, by a new timeline and when the director is destroyed; tear-down lets each mixer
// put back what it found.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Timeline.h"
#include "engine/anim/TrackMixer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

enum class DirectorWrapMode { Hold, Loop, None };
enum class DirectorUpdateMode { GameTime, UnscaledGameTime, Manual };
enum class PlayState { Paused, Playing };

template <class T>
class TypeBuilder;

// A document's binding of one track (by index, or by name when `trackName` is set) to an object
// or component; applied when the director wakes, before it starts playing.
struct DirectorTrackBinding {
  int track = -1;
  std::string trackName;
  Ref<Object> target;
};

class Director : public Behaviour {
 public:
  static void Reflect(TypeBuilder<Director>& t);
  Director();
  ~Director() override;

  // Replaces the timeline (tearing down the old graph); bindings set by track are kept by index.
  void SetTimeline(std::shared_ptr<Timeline> timeline);
  const std::shared_ptr<Timeline>& GetTimeline() const { return timeline_; }
  // The object a track drives; overrides the track's own binding.
  void SetBinding(int trackIndex, Object* object);
  // By track name; false when no track has the name.
  bool SetBinding(std::string_view trackName, Object* object);
  Object* GetBinding(int trackIndex) const;

  void Play();
  void Pause();
  void Resume();
  // Tears the graph down and returns to time 0.
  void Stop();
  // Applies the current time once (building the graph when needed), whatever the play state.
  void Evaluate();

  double GetTime() const { return time_; }
  void SetTime(double seconds);
  double Duration() const { return timeline_ ? timeline_->Duration() : 0.0; }
  PlayState State() const { return state_; }
  bool GraphBuilt() const { return built_; }

  DirectorWrapMode wrapMode = DirectorWrapMode::None;
  DirectorUpdateMode updateMode = DirectorUpdateMode::GameTime;
  bool playOnAwake = true;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct TrackRuntime {
    const TimelineTrack* track = nullptr;
    std::unique_ptr<TrackMixer> mixer;
    std::vector<std::unique_ptr<ClipBehaviour>> behaviours;
    std::vector<float> weights;
    Ref<Object> binding;
  };
  void BuildGraph();
  void DestroyGraph();
  Object* ResolveBinding(const TimelineTrack& track) const;

  std::shared_ptr<Timeline> timeline_;
  std::vector<TrackRuntime> graph_;
  std::vector<std::pair<int, Ref<Object>>> bindings_;
  std::vector<DirectorTrackBinding> documentBindings_;
  double time_ = 0;
  PlayState state_ = PlayState::Paused;
  bool built_ = false;
  bool controlled_ = false;  // told what to do before Awake: playOnAwake yields
};

}  // namespace engine
