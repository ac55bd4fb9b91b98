#include "presentation/sequencer/EnvironmentMixerBehaviour.h"

#include "engine/render/RenderSettings.h"
#include "presentation/sequencer/SequencerBlend.h"

using engine::RenderSettings;

void EnvironmentMixerBehaviour::ProcessFrame(const engine::MixerInputs& inputs, engine::Object* /*binding*/) {
  if (!m_FirstFrameHappened) {
    Default_AmbientColor = RenderSettings::ambientSkyColor;
    m_FirstFrameHappened = true;
  }
  engine::Color sum{0, 0, 0, 0};
  float total = 0;
  for (int i = 0; i < inputs.Count(); ++i) {
    const float w = inputs.Weight(i);
    const auto* clip = inputs.As<EnvironmentBehaviour>(i);
    if (!clip || SequencerBlend::IsZeroWeight(w)) continue;
    sum += w * clip->Ambient_Color;
    total += w;
  }
  // Not the weighted mean: a lone clip easing in shows its whole colour over part of the default.
  RenderSettings::ambientSkyColor = total > 0 ? sum / total + (1 - total) * Default_AmbientColor : Default_AmbientColor;
  if (RenderSettings::ambientMode != engine::AmbientMode::Flat) RenderSettings::ambientMode = engine::AmbientMode::Flat;
}

void EnvironmentMixerBehaviour::TearDown(engine::Object* /*binding*/) {
  // Never ran: nothing was found, so there is nothing to put back.
  if (!m_FirstFrameHappened) return;
  RenderSettings::ambientSkyColor = Default_AmbientColor;
  RenderSettings::ambientMode = engine::AmbientMode::Flat;
  m_FirstFrameHappened = false;
}
