/*
 * Registers a track type whose clips each carry one number and whose mixer writes their weighted
 * blend to a single property. The mixer resolves the property when it first gets a bound object
 * and saves the value found there. Each frame mixes against that saved value, and TearDown writes
 * it back.
 */
#include "FloatPropertyTrack.h"

#include "PropertyChannel.h"
#include "engine/anim/Timeline.h"
#include "engine/anim/TrackTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

class FloatValueBehaviour final : public ClipBehaviour {
 public:
  explicit FloatValueBehaviour(float v) : value(v) {}
  float value;
};

class FloatPropertyMixer final : public TrackMixer {
 public:
  FloatPropertyMixer(std::string component, std::string property)
      : component_(std::move(component)), property_(std::move(property)) {}

  void ProcessFrame(const MixerInputs& inputs, Object* binding) override {
    auto* go = dynamic_cast<GameObject*>(binding);
    if (!go) return;
    // Resolves again when the bound object changes; clearing the flag makes the step below save
    // the new object's value.
    if (!channel_.Valid() || channel_.object.Get() != go) {
      channel_ = PropertyChannel::Resolve(go, component_, property_);
      if (!channel_.Valid()) return;
      firstFrameHappened_ = false;
    }
    // Has to come before the first Write, or the saved value would be the mixer's own output.
    if (!firstFrameHappened_) {
      original_ = channel_.Read();
      firstFrameHappened_ = true;
    }
    float sum = 0, total = 0;
    for (int i = 0; i < inputs.Count(); ++i) {
      auto* b = inputs.As<FloatValueBehaviour>(i);
      // A clip whose data was refused has no behaviour. It adds nothing to total, so its share
      // stays with the original value.
      if (!b) continue;
      sum += inputs.Weight(i) * b->value;
      total += inputs.Weight(i);
    }
    // With an original of 10, value 20 at weight 0.25 and value 30 at weight 0.5, this writes 5 +
    // 15 + 0.25 * 10 = 22.5. With no active clip it writes the original.
    channel_.Write(sum + (1 - total) * original_);
  }

  void TearDown(Object*) override {
    // Nothing is written back unless a frame has run, since original_ holds no saved value before
    // that.
    if (firstFrameHappened_ && channel_.Valid()) channel_.Write(original_);
    firstFrameHappened_ = false;
  }

 private:
  std::string component_;
  std::string property_;
  PropertyChannel channel_;
  float original_ = 0;
  bool firstFrameHappened_ = false;
};

}  // namespace

void RegisterFloatPropertyTrack() {
  TrackTypes::Type type;
  type.createBehaviour = [](const nlohmann::json& data) -> std::unique_ptr<ClipBehaviour> {
    // contains() is false for anything but an object, so the lookup after it only runs on an
    // object that has the key.
    if (!data.contains("value") || !data["value"].is_number()) {
      Logger("Sequencer").Error("FloatProperty clip needs a number \"value\"");
      return nullptr;
    }
    return std::make_unique<FloatValueBehaviour>(data["value"].get<float>());
  };
  type.createMixer = [](const TimelineTrack& track) -> std::unique_ptr<TrackMixer> {
    return std::make_unique<FloatPropertyMixer>(track.data.value("component", "Transform"),
                                                track.data.value("property", ""));
  };
  TrackTypes::Register("FloatProperty", std::move(type));
}

}  // namespace engine
