#pragma once
// The effects a post-processing profile can hold. Each parameter carries a value and an override
// flag (for tools and blending tracks); each effect has an enabled flag. Ranges are enforced where
// the value is used, not on assignment.
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

template <class T>
struct PostProcessParameter {
  T value{};
  bool overrideState = false;
  PostProcessParameter() = default;
  PostProcessParameter(T v) : value(v) {}  // NOLINT: reads like the value
  operator T() const { return value; }     // NOLINT
  PostProcessParameter& operator=(T v) {
    value = v;
    return *this;
  }
  void Override(T v) {
    value = v;
    overrideState = true;
  }
};

struct PostProcessEffectSettings {
  virtual ~PostProcessEffectSettings() = default;
  virtual std::unique_ptr<PostProcessEffectSettings> Clone() const = 0;
  PostProcessParameter<bool> enabled{true};
};

template <class Self>
struct PostProcessEffect : PostProcessEffectSettings {
  std::unique_ptr<PostProcessEffectSettings> Clone() const override {
    return std::make_unique<Self>(static_cast<const Self&>(*this));
  }
};

// Darkens creases from the depth buffer (a cheap screen-space estimate).
struct AmbientOcclusion : PostProcessEffect<AmbientOcclusion> {
  PostProcessParameter<float> intensity{1.0f};  // 0..4
  PostProcessParameter<float> radius{0.3f};     // 0.1..10 world units
};

// Glow around pixels brighter than the threshold.
struct Bloom : PostProcessEffect<Bloom> {
  PostProcessParameter<float> intensity{0.5f};  // 0..10
  PostProcessParameter<float> threshold{1.0f};  // 0..10
  PostProcessParameter<float> softKnee{0.5f};   // 0..1
  PostProcessParameter<float> diffusion{7.0f};  // 1..10: blur width
  PostProcessParameter<Color> color{Color::White()};
};

struct ColorGrading : PostProcessEffect<ColorGrading> {
  PostProcessParameter<float> postExposure{0.0f};  // stops
  PostProcessParameter<Color> colorFilter{Color::White()};
  PostProcessParameter<float> brightness{0.0f};   // -100..100
  PostProcessParameter<float> contrast{0.0f};     // -100..100
  PostProcessParameter<float> saturation{0.0f};   // -100..100
  PostProcessParameter<float> hueShift{0.0f};     // -180..180 degrees
  PostProcessParameter<float> temperature{0.0f};  // -100..100
  PostProcessParameter<float> tint{0.0f};         // -100..100
};

// Blurs what lies away from the focus distance; a wider aperture (smaller number) blurs more.
struct DepthOfField : PostProcessEffect<DepthOfField> {
  PostProcessParameter<float> focusDistance{10.0f};  // 0..100
  PostProcessParameter<float> aperture{5.6f};        // 0.1..32
  PostProcessParameter<float> focalLength{50.0f};    // 12..400 mm
};

// Blends in the previous frame by the shutter angle (360 = half of it).
struct MotionBlur : PostProcessEffect<MotionBlur> {
  PostProcessParameter<float> shutterAngle{270.0f};  // 0..360
  PostProcessParameter<int> sampleCount{8};          // 4..32 (kept for authoring; the blend is one sample)
};

struct Vignette : PostProcessEffect<Vignette> {
  PostProcessParameter<float> intensity{0.0f};  // 0..1
  PostProcessParameter<Vector2> center{Vector2(0.5f, 0.5f)};
  PostProcessParameter<float> roundness{1.0f};   // 0..1
  PostProcessParameter<float> smoothness{0.2f};  // 0.01..1
  PostProcessParameter<bool> rounded{false};     // round on any screen shape
  PostProcessParameter<Color> color{Color::Black()};
};

// The effects that apply to a view; an absent effect is off.
struct PostProcessStack {
  std::shared_ptr<const AmbientOcclusion> ambientOcclusion;
  std::shared_ptr<const Bloom> bloom;
  std::shared_ptr<const ColorGrading> colorGrading;
  std::shared_ptr<const DepthOfField> depthOfField;
  std::shared_ptr<const MotionBlur> motionBlur;
  std::shared_ptr<const Vignette> vignette;
  bool Any() const { return ambientOcclusion || bloom || colorGrading || depthOfField || motionBlur || vignette; }
};

}  // namespace engine
