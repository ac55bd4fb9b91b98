/*
 * Blends weighted clip values over the fog captured on the first frame, until tear-down restores
 * that capture. Distances and density are summed apart, and only the set matching the final mode
 * is written.
 */
#include "presentation/sequencer/FogMixerBehaviour.h"

#include "engine/render/RenderSettings.h"

using engine::RenderSettings;

void FogMixerBehaviour::ProcessFrame(const engine::MixerInputs& inputs, engine::Object* /*binding*/) {
  // Captured once, before the first write below; otherwise later frames would blend over their own
  // output.
  if (!m_FirstFrameHappened) {
    Default_FogColor = RenderSettings::fogColor;
    Default_FogStartDistance = RenderSettings::fogStartDistance;
    Default_FogEndDistance = RenderSettings::fogEndDistance;
    Default_FogDensity = RenderSettings::fogDensity;
    m_FirstFrameHappened = true;
  }
  engine::Color colour{0, 0, 0, 0};
  float total = 0, start = 0, end = 0, density = 0;
  // Stays linear when no input yields a clip; the captured colour and distances are then written
  // unchanged.
  engine::FogMode mode = engine::FogMode::Linear;
  for (int i = 0; i < inputs.Count(); ++i) {
    const auto* clip = inputs.As<FogBehaviour>(i);
    if (!clip) continue;
    const float w = inputs.Weight(i);
    colour += w * clip->TargetFogColor;
    total += w;
    if (clip->IsLinear()) {
      start += w * clip->FogStartDistance;
      end += w * clip->FogEndDistance;
    } else {
      density += w * clip->FogDensity;
    }
    // Whatever its weight: the last clip decides which half of the fog is blended.
    mode = clip->TargetFogMode;
  }
  RenderSettings::fogMode = mode;
  RenderSettings::fogColor = colour + (1 - total) * Default_FogColor;
  if (mode == engine::FogMode::Linear) {
    // A lone linear clip with start 40 at weight 0.25 over a captured start of 20 gives 10 + 0.75
    // × 20 = 25.
    RenderSettings::fogStartDistance = start + (1 - total) * Default_FogStartDistance;
    RenderSettings::fogEndDistance = end + (1 - total) * Default_FogEndDistance;
  } else {
    RenderSettings::fogDensity = density + (1 - total) * Default_FogDensity;
  }
}

void FogMixerBehaviour::TearDown(engine::Object* /*binding*/) {
  if (!m_FirstFrameHappened) return;
  RenderSettings::fogColor = Default_FogColor;
  RenderSettings::fogStartDistance = Default_FogStartDistance;
  RenderSettings::fogEndDistance = Default_FogEndDistance;
  RenderSettings::fogDensity = Default_FogDensity;
  // Re-arms the capture, so a later run reads the scene's fog afresh.
  m_FirstFrameHappened = false;
}
