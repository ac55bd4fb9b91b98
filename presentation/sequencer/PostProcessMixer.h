#pragma once
// What the six post-processing mixers share: each blends its clips into one effect of the bound
// volume's profile by the offset rule (value = d + Σ wᵢ·(vᵢ − d) over the clips with weight above 0,
// clamped to the parameter's range while any clip is in), takes on/off flags from the heaviest clip,
// and at tear-down writes back what it captured on its first frame and drops the overrides.
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "engine/anim/TrackMixer.h"
#include "engine/core/Ref.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/render/PostProcessVolume.h"
#include "presentation/sequencer/SequencerBlend.h"

template <class Settings, class Behaviour>
class PostProcessMixer : public engine::TrackMixer {
 public:
  // One blended parameter, as up to four float channels (a colour has four, a centre two).
  struct Param {
    int channels = 1;
    float lo = 0, hi = 0;
    bool integer = false;
    void (*read)(const Settings&, float*) = nullptr;
    void (*write)(Settings&, const float*) = nullptr;
    void (*clip)(const Behaviour&, float*) = nullptr;
    bool& (*overrideState)(Settings&) = nullptr;
  };
  // An on/off parameter: never blended, taken from the heaviest clip.
  struct Flag {
    engine::PostProcessParameter<bool> Settings::*setting;
    bool Behaviour::*clip;
  };

  void ProcessFrame(const engine::MixerInputs& inputs, engine::Object* binding) override {
    auto* volume = dynamic_cast<engine::PostProcessVolume*>(binding);
    if (!volume || !volume->IsActiveAndEnabled() || !volume->profile) return;
    Settings* settings = volume->profile->template GetSetting<Settings>();
    if (!settings) return;
    if (_isFirstFrame) Capture(*volume, *settings);

    values_ = _original;
    flags_ = _originalFlags;
    float total = 0, heaviest = 0;
    for (int i = 0; i < inputs.Count(); ++i) {
      const float w = inputs.Weight(i);
      const auto* clip = inputs.template As<Behaviour>(i);
      if (!(w > 0) || !clip) continue;
      total += w;
      for (size_t p = 0; p < params_.size(); ++p) {
        std::array<float, 4> target{};
        params_[p].clip(*clip, target.data());
        for (int c = 0; c < params_[p].channels; ++c) {
          values_[p][c] += w * (target[c] - _original[p][c]);
          if (params_[p].integer) values_[p][c] = SequencerBlend::RoundHalfEven(values_[p][c]);
        }
      }
      if (w > heaviest) {
        heaviest = w;
        for (size_t f = 0; f < flagList_.size(); ++f) flags_[f] = clip->*flagList_[f].clip;
      }
    }
    if (total > 0)
      for (size_t p = 0; p < params_.size(); ++p)
        for (int c = 0; c < params_[p].channels; ++c)
          values_[p][c] = std::clamp(values_[p][c], params_[p].lo, params_[p].hi);
    Write(*settings, values_, flags_);
  }

  void TearDown(engine::Object* /*binding*/) override {
    // Never captured: nothing to put back.
    if (_isFirstFrame) return;
    _isFirstFrame = true;
    Settings* settings = profile_ ? profile_->template GetSetting<Settings>() : nullptr;
    profile_.reset();
    _boundVolume = nullptr;
    if (!settings) return;
    Write(*settings, _original, _originalFlags);
    for (const Param& p : params_) p.overrideState(*settings) = false;
    if (overrideFlags_)
      for (const Flag& f : flagList_) (settings->*f.setting).overrideState = false;
  }

 protected:
  // `overrideFlags`: the on/off parameters are overridden too while the track plays (the vignette).
  PostProcessMixer(std::vector<Param> params, std::vector<Flag> flags, bool overrideFlags)
      : params_(std::move(params)), flagList_(std::move(flags)), overrideFlags_(overrideFlags) {}

  template <auto SettingMember, auto ClipMember>
  static Param Scalar(float lo, float hi, bool integer = false) {
    Param p;
    p.lo = lo;
    p.hi = hi;
    p.integer = integer;
    p.read = [](const Settings& s, float* out) { out[0] = static_cast<float>((s.*SettingMember).value); };
    p.write = [](Settings& s, const float* in) {
      (s.*SettingMember).value = static_cast<decltype((s.*SettingMember).value)>(in[0]);
    };
    p.clip = [](const Behaviour& b, float* out) { out[0] = static_cast<float>(b.*ClipMember); };
    p.overrideState = [](Settings& s) -> bool& { return (s.*SettingMember).overrideState; };
    return p;
  }
  template <auto SettingMember, auto ClipMember>
  static Param Point(float lo, float hi) {
    Param p;
    p.channels = 2;
    p.lo = lo;
    p.hi = hi;
    p.read = [](const Settings& s, float* out) {
      out[0] = (s.*SettingMember).value.x;
      out[1] = (s.*SettingMember).value.y;
    };
    p.write = [](Settings& s, const float* in) { (s.*SettingMember).value = {in[0], in[1]}; };
    p.clip = [](const Behaviour& b, float* out) {
      out[0] = (b.*ClipMember).x;
      out[1] = (b.*ClipMember).y;
    };
    p.overrideState = [](Settings& s) -> bool& { return (s.*SettingMember).overrideState; };
    return p;
  }
  template <auto SettingMember, auto ClipMember>
  static Param Colour(float lo, float hi) {
    Param p;
    p.channels = 4;
    p.lo = lo;
    p.hi = hi;
    p.read = [](const Settings& s, float* out) {
      for (int c = 0; c < 4; ++c) out[c] = (s.*SettingMember).value[c];
    };
    p.write = [](Settings& s, const float* in) { (s.*SettingMember).value = {in[0], in[1], in[2], in[3]}; };
    p.clip = [](const Behaviour& b, float* out) {
      for (int c = 0; c < 4; ++c) out[c] = (b.*ClipMember)[c];
    };
    p.overrideState = [](Settings& s) -> bool& { return (s.*SettingMember).overrideState; };
    return p;
  }

 private:
  void Capture(engine::PostProcessVolume& volume, Settings& settings) {
    _original.assign(params_.size(), {});
    for (size_t p = 0; p < params_.size(); ++p) {
      params_[p].read(settings, _original[p].data());
      params_[p].overrideState(settings) = true;
    }
    _originalFlags.assign(flagList_.size(), false);
    for (size_t f = 0; f < flagList_.size(); ++f) {
      _originalFlags[f] = (settings.*flagList_[f].setting).value;
      if (overrideFlags_) (settings.*flagList_[f].setting).overrideState = true;
    }
    _boundVolume = &volume;
    profile_ = volume.profile;
    _isFirstFrame = false;
  }

  void Write(Settings& settings, const std::vector<std::array<float, 4>>& values,
             const std::vector<bool>& flags) const {
    for (size_t p = 0; p < params_.size(); ++p) params_[p].write(settings, values[p].data());
    for (size_t f = 0; f < flagList_.size(); ++f) (settings.*flagList_[f].setting).value = flags[f];
  }

  std::vector<Param> params_;
  std::vector<Flag> flagList_;
  bool overrideFlags_ = false;
  engine::Ref<engine::PostProcessVolume> _boundVolume;
  std::shared_ptr<engine::PostProcessProfile> profile_;  // the captured settings live in it
  std::vector<std::array<float, 4>> _original;
  std::vector<bool> _originalFlags;  // the enabled flag first
  bool _isFirstFrame = true;
  std::vector<std::array<float, 4>> values_;  // scratch, kept to spare a frame's allocations
  std::vector<bool> flags_;
};
