#pragma once
// Plays an AnimatorController on its object: one current state per layer, transitions on parameters.
// It advances in its own Update (game or real time) and writes the pose there; a disabled animator
// holds its pose. Update(0) writes the pose of the current state now without advancing.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"

namespace engine {

class ClipBinding;
template <class T>
class TypeBuilder;

struct AnimatorStateInfo {
  std::string name;
  // Time in the state over the clip length; the whole part counts finished loops.
  float normalizedTime = 0;
  float length = 0;  // of the clip, seconds
  float speed = 1;
  bool loop = false;
  bool IsName(std::string_view stateName) const { return name == stateName; }
};

struct AnimatorClipInfo {
  std::shared_ptr<AnimationClip> clip;
  float weight = 1;
};

class Animator : public Behaviour {
 public:
  enum class UpdateMode { Normal, UnscaledTime };

  static void Reflect(TypeBuilder<Animator>& t);
  Animator();
  ~Animator() override;

  void SetController(std::shared_ptr<AnimatorController> controller);
  const std::shared_ptr<AnimatorController>& Controller() const { return controller_; }

  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  UpdateMode GetUpdateMode() const { return updateMode_; }
  void SetUpdateMode(UpdateMode mode) { updateMode_ = mode; }

  // Unknown parameters are reported and ignored (reads give false / 0).
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);

  // Switches the layer (all layers for -1) to the state at once, ending any transition; the pose follows
  // at the next update. Unknown states are reported and change nothing.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);

  // Advances by `deltaTime` seconds (times the speeds) and writes the pose; 0 writes it without advancing.
  void Update(float deltaTime);
  void Awake() override;
  void Update() override;

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;
  // The current clip's name on the layer ("" without one).
  std::string CurrentClipName(int layer = 0) const;
  bool IsInTransition(int layer) const;
  int LayerCount() const { return static_cast<int>(layers_.size()); }
  // Re-resolves the clips' bindings (after the hierarchy below the animator changed).
  void Rebind();

 private:
  struct LayerState {
    int state = -1;
    float time = 0;  // seconds in the state (before wrapping)
    int fromState = -1;
    float fromTime = 0;
    float transitionElapsed = 0;
    float transitionDuration = 0;
  };
  struct Param {
    AnimatorParameterType type;
    float value;
  };

  // Takes up a controller that a document put in place without SetController.
  void AdoptController();
  void EnsureStarted();
  const AnimatorState* StateOf(int layer, int state) const;
  float ClipLength(const AnimatorState* s) const;
  bool ConditionsHold(const AnimatorTransition& t) const;
  void CheckTransitions(int layer);
  void WritePose();
  const ClipBinding* BindingFor(const AnimationClip& clip);
  Param* FindParam(std::string_view name, AnimatorParameterType type, bool report);
  const Param* FindParam(std::string_view name) const;

  std::shared_ptr<AnimatorController> controller_;
  std::vector<LayerState> layers_;
  std::map<std::string, Param, std::less<>> params_;
  std::map<const AnimationClip*, std::unique_ptr<ClipBinding>> bindings_;
  float speed_ = 1;
  UpdateMode updateMode_ = UpdateMode::Normal;
  bool started_ = false;
};

}  // namespace engine
