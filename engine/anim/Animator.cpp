/*
 * Runs one state machine per controller layer and writes the resulting pose through clip bindings.
 * An update first gives each layer its starting state, then moves the layer clocks, ends
 * cross-fades that have run their time and looks for new transitions; sampling and writing follow
 * once all layers have advanced. Parameters set by callers are the input the transitions read, and
 * all their types share one float store. Setting a controller resets layers, parameters and
 * bindings together, so these three always belong to the same controller.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "ClipBinding.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
const Logger kLog("Animator");
}

Animator::Animator() = default;
Animator::~Animator() = default;

// Parameter values set for the previous controller are lost and the new defaults apply. The
// resized layers hold state -1, meaning not started, until EnsureStarted picks their default
// states.
void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
  controller_ = std::move(controller);
  layers_.clear();
  params_.clear();
  bindings_.clear();
  started_ = false;
  if (!controller_) return;
  for (const auto& p : controller_->parameters) params_[p.name] = Param{p.type, p.defaultValue};
  layers_.resize(controller_->layers.size());
}

// Empty layers and parameters are the sign that SetController has not run for this controller.
// Once either is filled, the call does nothing, so it can be repeated without resetting running
// states.
void Animator::AdoptController() {
  if (controller_ && layers_.empty() && params_.empty()) SetController(controller_);
}

void Animator::Awake() {
  AdoptController();
}

// Runs its work once per controller, since SetController clears the flag. A layer without states
// keeps -1, which StateOf turns into null.
void Animator::EnsureStarted() {
  AdoptController();
  if (started_ || !controller_) return;
  started_ = true;
  for (size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i].state < 0) layers_[i].state = controller_->layers[i].DefaultStateIndex();
}

// Both indexes are range-checked, so callers can pass -1 (no state, or no transition) and need
// only test for null.
const AnimatorState* Animator::StateOf(int layer, int state) const {
  if (!controller_ || layer < 0 || layer >= static_cast<int>(controller_->layers.size())) return nullptr;
  const auto& states = controller_->layers[layer].states;
  return state >= 0 && state < static_cast<int>(states.size()) ? &states[state] : nullptr;
}

float Animator::ClipLength(const AnimatorState* s) const {
  return s && s->clip ? s->clip->Length() : 0.0f;
}

// The type must match too: setting a float through SetBool is reported like a missing name.
// Adopting the controller here lets setters work before Awake. The pointer refers into params_ and
// dies with the next SetController.
Animator::Param* Animator::FindParam(std::string_view name, AnimatorParameterType type, bool report) {
  AdoptController();
  auto it = params_.find(name);
  if (it == params_.end() || it->second.type != type) {
    if (report) kLog.Warning("Parameter '" + std::string(name) + "' does not exist.");
    return nullptr;
  }
  return &it->second;
}
// Ignores the type and reports nothing. A getter therefore converts whatever is stored: a float of
// 2.7 reads as 2 through GetInteger and as true through GetBool.
const Animator::Param* Animator::FindParam(std::string_view name) const {
  auto it = params_.find(name);
  return it == params_.end() ? nullptr : &it->second;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (Param* p = FindParam(name, AnimatorParameterType::Bool, true)) p->value = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
  const Param* p = FindParam(name);
  return p && p->value != 0;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (Param* p = FindParam(name, AnimatorParameterType::Float, true)) p->value = value;
}
float Animator::GetFloat(std::string_view name) const {
  const Param* p = FindParam(name);
  return p ? p->value : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (Param* p = FindParam(name, AnimatorParameterType::Int, true)) p->value = static_cast<float>(value);
}
int Animator::GetInteger(std::string_view name) const {
  const Param* p = FindParam(name);
  return p ? static_cast<int>(p->value) : 0;
}
void Animator::SetTrigger(std::string_view name) {
  if (Param* p = FindParam(name, AnimatorParameterType::Trigger, true)) p->value = 1;
}
void Animator::ResetTrigger(std::string_view name) {
  if (Param* p = FindParam(name, AnimatorParameterType::Trigger, true)) p->value = 0;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  if (!controller_) {
    kLog.Warning("Can't play state " + std::string(stateName) + ": " + Name() + " has no controller");
    return;
  }
  // Must come before the switch below, as it may reset the layers when it adopts a controller.
  EnsureStarted();
  bool found = false;
  for (int l = 0; l < static_cast<int>(layers_.size()); ++l) {
    if (layer >= 0 && l != layer) continue;
    int s = controller_->layers[l].FindState(stateName);
    if (s < 0) continue;
    found = true;
    LayerState& ls = layers_[l];
    ls.state = s;
    // Turns the fraction into seconds: 0.25 of a 2 second clip starts at 0.5. A state without a
    // clip has length 0 and starts at 0, as does a NaN or infinite argument.
    ls.time = (std::isfinite(normalizedTime) ? normalizedTime : 0.0f) * ClipLength(StateOf(l, s));
    // Without this the next pose would still blend from the old transition's source state.
    ls.fromState = -1;
    ls.transitionElapsed = ls.transitionDuration = 0;
  }
  if (!found) kLog.Warning("Animator.Play: State could not be found: " + std::string(stateName));
}

// An empty list holds, so such a transition depends on its exit time alone, if it has one. A
// parameter that doesn't exist counts as 0, which satisfies IfNot.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const auto& c : t.conditions) {
    const Param* p = FindParam(c.parameter);
    float v = p ? p->value : 0.0f;
    bool ok = false;
    switch (c.mode) {
      case AnimatorCondition::Mode::If:
        ok = v != 0;
        break;
      case AnimatorCondition::Mode::IfNot:
        ok = v == 0;
        break;
      case AnimatorCondition::Mode::Greater:
        ok = v > c.threshold;
        break;
      case AnimatorCondition::Mode::Less:
        ok = v < c.threshold;
        break;
      case AnimatorCondition::Mode::Equals:
        ok = v == c.threshold;
        break;
      case AnimatorCondition::Mode::NotEqual:
        ok = v != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::CheckTransitions(int layer) {
  LayerState& ls = layers_[layer];
  if (ls.fromState >= 0) return;  // one transition at a time
  const AnimatorLayer& def = controller_->layers[layer];
  const AnimatorState* current = StateOf(layer, ls.state);
  if (!current) return;
  const float length = ClipLength(current);
  // Not wrapped: 5 seconds into a 2 second looping clip gives 2.5, so an exit time of 0.5 stays
  // met after the first half loop. A state with no clip or zero length counts as finished (1),
  // which meets the default exit time at once.
  const float normalized = length > 0 ? ls.time / length : 1.0f;
  for (int pass = 0; pass < 2; ++pass) {  // transitions from any state first
    for (const auto& t : def.transitions) {
      if ((pass == 0) != t.from.empty()) continue;
      if (pass == 1 && t.from != current->name) continue;
      int to = def.FindState(t.to);
      // An any-state transition into the current state is skipped, or it would restart that state
      // for as long as its conditions hold. A transition that names its own state as source may
      // still do so.
      if (to < 0 || (pass == 0 && to == ls.state)) continue;
      if (t.hasExitTime && normalized < t.exitTime) continue;
      if (!ConditionsHold(t)) continue;
      // Triggers are used up only when the transition is really taken; one that fails a test above
      // leaves them set. Layers are checked in index order, so a trigger taken by layer 0 already
      // reads 0 for layer 1.
      for (const auto& c : t.conditions)
        if (auto it = params_.find(c.parameter);
            it != params_.end() && it->second.type == AnimatorParameterType::Trigger)
          it->second.value = 0;
      // The source state keeps its clock and plays on during the fade. With duration 0 fromState
      // stays -1, which makes the change a cut.
      if (t.duration > 0) {
        ls.fromState = ls.state;
        ls.fromTime = ls.time;
        ls.transitionElapsed = 0;
        ls.transitionDuration = t.duration;
      }
      ls.state = to;
      ls.time = 0;
      return;
    }
  }
}

void Animator::Update(float deltaTime) {
  if (!controller_) return;
  EnsureStarted();
  for (int l = 0; l < static_cast<int>(layers_.size()); ++l) {
    LayerState& ls = layers_[l];
    const float step = deltaTime * speed_;
    if (const AnimatorState* s = StateOf(l, ls.state)) ls.time += step * s->speed;
    if (ls.fromState >= 0) {
      if (const AnimatorState* f = StateOf(l, ls.fromState)) ls.fromTime += step * f->speed;
      // The absolute value lets a fade finish when the speed is negative. State speeds don't count
      // here: 0.1 seconds at animator speed 2 adds 0.2, even if the state runs at half speed.
      ls.transitionElapsed += std::fabs(step);
      // Ended before the check below, so a follow-up transition can start in the same update.
      if (ls.transitionElapsed >= ls.transitionDuration) ls.fromState = -1;
    }
    // Tests the caller's delta and not the scaled step: Update(0) can't change state, while an
    // animator with speed 0 still reacts to its parameters.
    if (deltaTime != 0) CheckTransitions(l);
  }
  WritePose();
}

void Animator::Update() {
  Update(updateMode_ == UpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

const ClipBinding* Animator::BindingFor(const AnimationClip& clip) {
  // Indexing inserts an empty pointer for a new clip, which the next line fills. The map owns the
  // binding; the returned pointer lasts until Rebind or SetController clears it.
  auto& b = bindings_[&clip];
  if (!b) b = std::make_unique<ClipBinding>(clip, GetGameObject(), "Animator");
  return b.get();
}

void Animator::Rebind() {
  bindings_.clear();
}

// All layers sample into the one values list in index order, and it is written once at the end. A
// layer whose current state has no clip is skipped.
void Animator::WritePose() {
  std::vector<ChannelValue> values;
  std::vector<ChannelValue> incoming;
  for (int l = 0; l < static_cast<int>(layers_.size()); ++l) {
    const LayerState& ls = layers_[l];
    const AnimatorState* s = StateOf(l, ls.state);
    if (!s || !s->clip) continue;
    if (ls.fromState >= 0) {
      const AnimatorState* f = StateOf(l, ls.fromState);
      if (f && f->clip) BindingFor(*f->clip)->Sample(f->clip->WrapTime(ls.fromTime), values);
      incoming.clear();
      BindingFor(*s->clip)->Sample(s->clip->WrapTime(ls.time), incoming);
      // Share of the incoming state: 0.1 seconds into a 0.4 second fade gives 0.25. It is 0 in the
      // update that starts the fade.
      float w = ls.transitionDuration > 0 ? ls.transitionElapsed / ls.transitionDuration : 1.0f;
      BlendChannels(values, incoming, w);
    } else {
      BindingFor(*s->clip)->Sample(s->clip->WrapTime(ls.time), values);
    }
  }
  WriteChannels(values);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return info;
  const LayerState& ls = layers_[layer];
  // Before the first update the layer still holds -1, so the default state is reported instead. A
  // valid layer index implies a controller, because layers_ is sized from it. During a fade this
  // is the target state.
  int state = ls.state >= 0 ? ls.state : controller_->layers[layer].DefaultStateIndex();
  const AnimatorState* s = StateOf(layer, state);
  if (!s) return info;
  info.name = s->name;
  info.length = ClipLength(s);
  info.speed = s->speed;
  info.loop = s->clip && s->clip->IsLooping();
  info.normalizedTime = info.length > 0 ? ls.time / info.length : 0.0f;
  return info;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
  std::vector<AnimatorClipInfo> out;
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return out;
  const LayerState& ls = layers_[layer];
  int state = ls.state >= 0 ? ls.state : controller_->layers[layer].DefaultStateIndex();
  const AnimatorState* s = StateOf(layer, state);
  if (s && s->clip) {
    // Gives the same fade share that WritePose uses, but only for the target clip; the fading
    // source is not listed.
    float w = ls.fromState >= 0 && ls.transitionDuration > 0 ? ls.transitionElapsed / ls.transitionDuration : 1.0f;
    out.push_back(AnimatorClipInfo{s->clip, w});
  }
  return out;
}

std::string Animator::CurrentClipName(int layer) const {
  auto clips = GetCurrentAnimatorClipInfo(layer);
  return clips.empty() ? std::string() : clips.front().clip->Name();
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < static_cast<int>(layers_.size()) && layers_[layer].fromState >= 0;
}

}  // namespace engine
