#pragma once
// A keyframe clip: curves bound by (path below the animated object, component type, property) to
// keyframes. File format: engine/anim/FORMAT.md (".anim.json", resource type "AnimationClip").
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

enum class Interpolation { Linear, Smooth, Constant };
enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };

struct Keyframe {
  float time = 0;
  float value = 0;
  // Interpolation from this key to the next.
  Interpolation interpolation = Interpolation::Linear;
  float inTangent = 0;
  float outTangent = 0;
};

struct AnimationCurve {
  std::string path;  // "" is the animated object itself; "Child/Grandchild" below it
  std::string componentType;
  std::string property;
  std::vector<Keyframe> keys;  // by time

  float Evaluate(float time) const;
  // Fills in the tangents of keys that were given none: the slope between the neighbours, flat at the ends.
  void AutoTangents(const std::vector<bool>& hasTangents);
};

class AnimationClip final : public Asset {
 public:
  using Asset::Asset;

  // Reads a clip document; none (after logging why, naming `source`) when it is unusable.
  static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& doc, std::string_view source);
  static std::shared_ptr<AnimationClip> LoadFile(const std::string& file);

  float Length() const { return length_; }
  void SetLength(float length) { length_ = length; }
  WrapMode GetWrapMode() const { return wrapMode_; }
  void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }
  bool IsLooping() const { return wrapMode_ == WrapMode::Loop || wrapMode_ == WrapMode::PingPong; }
  const std::vector<AnimationCurve>& Curves() const { return curves_; }
  void AddCurve(AnimationCurve curve);

  // Time within the clip at which to sample for a play time, by the wrap mode (Default means Once).
  float WrapTime(float time, WrapMode mode = WrapMode::Default) const;

 private:
  float length_ = 0;
  WrapMode wrapMode_ = WrapMode::Once;
  std::vector<AnimationCurve> curves_;
};

}  // namespace engine
