#pragma once
// What a track type provides to the sequencer: clip behaviours (per-clip data) and a mixer that blends
// the clips active at the current time onto the track's bound object.
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// A clip's runtime data; each track type derives its own.
class ClipBehaviour {
 public:
  virtual ~ClipBehaviour() = default;
};

// The inputs of one evaluated frame: one per clip of the track, in the track's clip order.
class MixerInputs {
 public:
  MixerInputs(const std::vector<float>& weights, const std::vector<std::unique_ptr<ClipBehaviour>>& behaviours,
              double time)
      : weights_(weights), behaviours_(behaviours), time_(time) {}
  int Count() const { return static_cast<int>(weights_.size()); }
  // 0 when the clip is inactive, 1 when fully in, between while it eases.
  float Weight(int i) const { return i >= 0 && i < Count() ? weights_[i] : 0.0f; }
  ClipBehaviour* Behaviour(int i) const { return i >= 0 && i < Count() ? behaviours_[i].get() : nullptr; }
  template <class T>
  T* As(int i) const {
    return dynamic_cast<T*>(Behaviour(i));
  }
  double Time() const { return time_; }

 private:
  const std::vector<float>& weights_;
  const std::vector<std::unique_ptr<ClipBehaviour>>& behaviours_;
  double time_;
};

class TrackMixer {
 public:
  virtual ~TrackMixer() = default;
  // Every evaluated frame; `binding` is the track's bound object (none for global tracks).
  virtual void ProcessFrame(const MixerInputs& inputs, Object* binding) = 0;
  // Playback stopped (the graph is about to be torn down).
  virtual void OnGraphStop() {}
  // The graph is destroyed: put back what the mixer found.
  virtual void TearDown(Object* /*binding*/) {}
};

}  // namespace engine
