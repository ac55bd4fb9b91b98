/*
 * Plays a timeline through a graph with one entry per track, in track order, so a track index is
 * also a graph index. While playing, each update moves the time, applies the wrap mode and
 * evaluates: clip weights at that time go to the track's mixer with its behaviours and bound
 * object. The graph is built on demand and torn down by stopping, by a new timeline or on
 * destruction. Bindings set by index win over the one in the track and also reach a graph that is
 * already built.
 */
#include "engine/anim/Director.h"

#include <cmath>

#include "engine/anim/TrackTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
const Logger kLog("Sequencer");
}

Director::Director() = default;
Director::~Director() = default;

void Director::SetTimeline(std::shared_ptr<Timeline> timeline) {
  // Must come before the swap: graph entries point into the old timeline's tracks.
  DestroyGraph();
  timeline_ = std::move(timeline);
}

void Director::SetBinding(int trackIndex, Object* object) {
  for (auto& [i, ref] : bindings_)
    if (i == trackIndex) {
      ref = object;
      if (built_ && trackIndex < static_cast<int>(graph_.size())) graph_[trackIndex].binding = object;
      return;
    }
  bindings_.emplace_back(trackIndex, Ref<Object>(object));
  if (built_ && trackIndex >= 0 && trackIndex < static_cast<int>(graph_.size())) graph_[trackIndex].binding = object;
}

// Resolves the name to the first matching index, so the binding is stored by index and doesn't
// follow the name to another timeline.
bool Director::SetBinding(std::string_view trackName, Object* object) {
  if (!timeline_) return false;
  for (size_t i = 0; i < timeline_->tracks.size(); ++i)
    if (timeline_->tracks[i].name == trackName) {
      SetBinding(static_cast<int>(i), object);
      return true;
    }
  kLog.Warning("No track named " + std::string(trackName));
  return false;
}

Object* Director::GetBinding(int trackIndex) const {
  if (built_ && trackIndex >= 0 && trackIndex < static_cast<int>(graph_.size())) return graph_[trackIndex].binding;
  for (const auto& [i, ref] : bindings_)
    if (i == trackIndex) return ref.Get();
  if (timeline_ && trackIndex >= 0 && trackIndex < static_cast<int>(timeline_->tracks.size()))
    return ResolveBinding(timeline_->tracks[trackIndex]);
  return nullptr;
}

// An empty path means the director's own object; other paths are searched from its transform. A
// binding that isn't a JSON object gives null silently, while one that can't be resolved is
// logged.
Object* Director::ResolveBinding(const TimelineTrack& track) const {
  const auto& b = track.binding;
  if (!b.is_object()) return nullptr;
  if (b.contains("path") && b["path"].is_string()) {
    const std::string path = b["path"];
    if (path.empty()) return GetGameObject();
    Transform* t = GetTransform() ? GetTransform()->Find(path) : nullptr;
    if (t) return t->GetGameObject();
  } else if (b.contains("object") && b["object"].is_string()) {
    if (GameObject* g = GameObject::Find(b["object"].get<std::string>())) return g;
  }
  kLog.Warning("Track " + track.name + ": bound object " + b.dump() + " not found");
  return nullptr;
}

void Director::BuildGraph() {
  if (built_ || !timeline_) return;
  built_ = true;
  graph_.clear();
  for (size_t i = 0; i < timeline_->tracks.size(); ++i) {
    const TimelineTrack& track = timeline_->tracks[i];
    TrackRuntime rt;
    rt.track = &track;
    const TrackTypes::Type* type = TrackTypes::Find(track.type);
    if (type && !track.muted) {
      if (type->createMixer) rt.mixer = type->createMixer(track);
      // Null entries keep behaviours, weights and clips aligned by index. Muted tracks and unknown
      // types get no mixer but still take their place in the graph.
      for (const auto& clip : track.clips)
        rt.behaviours.push_back(type->createBehaviour ? type->createBehaviour(clip.behaviour) : nullptr);
    }
    rt.weights.assign(track.clips.size(), 0.0f);
    bool overridden = false;
    for (const auto& [index, ref] : bindings_)
      if (index == static_cast<int>(i)) {
        rt.binding = ref;
        overridden = true;
      }
    // An override set to null still counts, leaving the track unbound instead of falling back to
    // its own binding.
    if (!overridden) rt.binding = ResolveBinding(track);
    graph_.push_back(std::move(rt));
  }
}

void Director::DestroyGraph() {
  if (!built_) return;
  // Cleared first, so a nested call from a mixer returns at once.
  built_ = false;
  // Moved out first: a mixer's tear-down may reach back into the director.
  auto graph = std::move(graph_);
  graph_.clear();
  // Every mixer hears of the stop before the first one is torn down.
  for (auto& rt : graph)
    if (rt.mixer) rt.mixer->OnGraphStop();
  for (auto& rt : graph)
    if (rt.mixer) rt.mixer->TearDown(rt.binding.Get());
}

void Director::Awake() {
  for (const DirectorTrackBinding& b : documentBindings_) {
    if (b.trackName.empty())
      SetBinding(b.track, b.target.Get());
    else if (timeline_)
      SetBinding(b.trackName, b.target.Get());
    else
      kLog.Warning("Can't bind track " + b.trackName + " on " + Name() + ": no timeline");
  }
  // Comes after the bindings, so the graph is built with them. An earlier Play, Pause, Resume or
  // Stop call takes precedence over playOnAwake.
  if (playOnAwake && !controlled_ && timeline_) Play();
}

void Director::Play() {
  controlled_ = true;
  if (!timeline_) {
    kLog.Warning("Nothing to play on " + Name() + ": no timeline");
    return;
  }
  BuildGraph();
  state_ = PlayState::Playing;
}

// Keeps the graph and the time, so mixers aren't torn down and Resume goes on from here.
void Director::Pause() {
  controlled_ = true;
  state_ = PlayState::Paused;
}

void Director::Resume() {
  controlled_ = true;
  if (timeline_) {
    BuildGraph();
    state_ = PlayState::Playing;
  }
}

void Director::Stop() {
  controlled_ = true;
  state_ = PlayState::Paused;
  DestroyGraph();
  time_ = 0;
}

void Director::SetTime(double seconds) {
  // NaN, infinite and negative times become 0. There is no upper limit here; Update applies the
  // wrap mode when it next advances.
  time_ = std::isfinite(seconds) ? std::max(seconds, 0.0) : 0.0;
}

void Director::Evaluate() {
  if (!timeline_) return;
  BuildGraph();
  for (auto& rt : graph_) {
    if (!rt.mixer) continue;
    const auto& clips = rt.track->clips;
    for (size_t i = 0; i < clips.size(); ++i) rt.weights[i] = clips[i].Weight(time_);
    rt.mixer->ProcessFrame(MixerInputs(rt.weights, rt.behaviours, time_), rt.binding.Get());
  }
}

void Director::Update() {
  if (state_ != PlayState::Playing || !timeline_ || updateMode == DirectorUpdateMode::Manual) return;
  time_ += updateMode == DirectorUpdateMode::UnscaledGameTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
  const double duration = Duration();
  if (time_ >= duration) {
    switch (wrapMode) {
      case DirectorWrapMode::Hold:
        // The state stays Playing, so the last frame is evaluated again on each update.
        time_ = duration;
        break;
      case DirectorWrapMode::Loop:
        // Keeps the overshoot: 10.5 in a 10 second timeline continues at 0.5. The zero test avoids
        // fmod by 0, which gives NaN.
        time_ = duration > 0 ? std::fmod(time_, duration) : 0.0;
        break;
      case DirectorWrapMode::None:
        time_ = duration;
        // Applies the end of the timeline once before Stop tears the graph down and rewinds to 0.
        Evaluate();
        Stop();
        return;
    }
  }
  Evaluate();
}

void Director::OnDestroy() {
  DestroyGraph();
}

}  // namespace engine
