#pragma once
// The state machine an Animator plays: parameters, and per layer the states (a clip and a speed), the
// default state and the transitions. File format: engine/anim/FORMAT.md (".controller.json").
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Asset.h"

namespace engine {

enum class AnimatorParameterType { Bool, Float, Int, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultValue = 0;  // bools and triggers: 0 or 1
};

struct AnimatorCondition {
  enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
  std::string parameter;
  Mode mode = Mode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  std::string from;  // "" or "Any": from every state
  std::string to;
  std::vector<AnimatorCondition> conditions;  // all must hold
  bool hasExitTime = false;
  float exitTime = 1;  // normalised time of the source state
  float duration = 0;  // seconds; 0 cuts at once
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<AnimationClip> clip;  // may be none (an empty state)
  float speed = 1;
};

struct AnimatorLayer {
  std::string name;
  std::vector<AnimatorState> states;
  std::string defaultState;  // the first state when empty
  std::vector<AnimatorTransition> transitions;

  int FindState(std::string_view stateName) const;
  int DefaultStateIndex() const;
};

class AnimatorController final : public Asset {
 public:
  using Asset::Asset;
  // Resolves clip references (asset paths); the default reads them through Resources.
  using ClipLoader = std::function<std::shared_ptr<AnimationClip>(const std::string& path)>;

  // None (after logging why, naming `source`) when the document is unusable.
  static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& doc, std::string_view source,
                                                      const ClipLoader& loader = nullptr);
  static std::shared_ptr<AnimatorController> LoadFile(const std::string& file);

  std::vector<AnimatorLayer> layers;
  std::vector<AnimatorParameter> parameters;
};

}  // namespace engine
