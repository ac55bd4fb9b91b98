#pragma once
// Small sound building blocks shared by the renderer's voices and effects. All state is explicit,
// nothing reads a clock or a global generator, so a render depends on its score and seed only.
#include <cmath>
#include <cstdint>
#include <vector>

namespace musicgen::dsp {

constexpr double kPi = 3.14159265358979323846;

// xorshift32: a tiny seeded noise source; a zero seed would stick, so it is replaced.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) * (2.0f / 4294967296.0f) - 1.0f;
  }

 private:
  uint32_t state_;
};

// Softens the step of a naive saw or square at the wrap so high notes do not alias harshly.
inline float PolyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

// One oscillator sample at `phase` (0..1) with phase step `dt`.
inline float Oscillator(int wave, float phase, float dt) {
  switch (wave) {
    case 0:
      return static_cast<float>(std::sin(2.0 * kPi * phase));
    case 1:
      return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
    case 2:
      return 2.0f * phase - 1.0f - PolyBlep(phase, dt);
    default: {
      float v = phase < 0.5f ? 1.0f : -1.0f;
      v += PolyBlep(phase, dt);
      float shifted = phase + 0.5f;
      if (shifted >= 1.0f) shifted -= 1.0f;
      v -= PolyBlep(shifted, dt);
      return v;
    }
  }
}

// Trapezoidal state-variable filter: stable under fast cutoff changes, gives low, band and high.
class Svf {
 public:
  void Set(float cutoff, float resonance, float rate) {
    const float fc = std::fmin(cutoff, rate * 0.45f);
    const float g = static_cast<float>(std::tan(kPi * fc / rate));
    k_ = 2.0f - 2.0f * resonance;
    a1_ = 1.0f / (1.0f + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }
  void Process(float in) {
    const float v3 = in - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    low_ = v2;
    band_ = v1;
    high_ = in - k_ * v1 - v2;
  }
  float Low() const { return low_; }
  float Band() const { return band_; }
  float High() const { return high_; }

 private:
  float k_ = 2, a1_ = 0, a2_ = 0, a3_ = 0;
  float ic1_ = 0, ic2_ = 0;
  float low_ = 0, band_ = 0, high_ = 0;
};

// Linear attack, exponential-ish decay to sustain, linear release from wherever the level stood.
class Adsr {
 public:
  Adsr(float attack, float decay, float sustain, float release, float rate)
      : attackStep_(1.0f / std::fmax(1.0f, attack * rate)),
        decayCoef_(static_cast<float>(std::exp(-4.6 / std::fmax(1.0, decay * rate)))),
        sustain_(sustain),
        releaseSamples_(std::fmax(1.0f, release * rate)) {}
  void Release() {
    if (stage_ == Stage::Release) return;
    stage_ = Stage::Release;
    releaseStep_ = level_ / releaseSamples_;
  }
  float Next() {
    switch (stage_) {
      case Stage::Attack:
        level_ += attackStep_;
        if (level_ >= 1.0f) level_ = 1.0f, stage_ = Stage::Decay;
        break;
      case Stage::Decay:
        level_ = sustain_ + (level_ - sustain_) * decayCoef_;
        break;
      case Stage::Release:
        level_ -= releaseStep_;
        if (level_ < 0.0f) level_ = 0.0f;
        break;
    }
    return level_;
  }
  float ReleaseSamples() const { return releaseSamples_; }

 private:
  enum class Stage { Attack, Decay, Release };
  Stage stage_ = Stage::Attack;
  float level_ = 0.0f;
  float attackStep_, decayCoef_, sustain_, releaseSamples_;
  float releaseStep_ = 0.0f;
};

// Comb and all-pass stages of a plain Schroeder-Moorer reverb.
class Comb {
 public:
  explicit Comb(size_t size) : buffer_(size, 0.0f) {}
  float Process(float in, float feedback, float damp) {
    const float out = buffer_[at_];
    store_ = out * (1.0f - damp) + store_ * damp;
    buffer_[at_] = in + store_ * feedback;
    if (++at_ == buffer_.size()) at_ = 0;
    return out;
  }

 private:
  std::vector<float> buffer_;
  size_t at_ = 0;
  float store_ = 0.0f;
};

class AllPass {
 public:
  explicit AllPass(size_t size) : buffer_(size, 0.0f) {}
  float Process(float in) {
    const float held = buffer_[at_];
    buffer_[at_] = in + held * 0.5f;
    if (++at_ == buffer_.size()) at_ = 0;
    return held - in;
  }

 private:
  std::vector<float> buffer_;
  size_t at_ = 0;
};

inline float MidiToHz(float midi) {
  return 440.0f * static_cast<float>(std::exp2((midi - 69.0f) / 12.0f));
}

}  // namespace musicgen::dsp
