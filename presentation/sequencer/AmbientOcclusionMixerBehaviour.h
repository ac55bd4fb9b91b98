#pragma once
// Blends the AmbientOcclusion clips into the ambient occlusion of the bound volume's profile: intensity and radius.
#include "engine/render/PostProcessEffects.h"
#include "presentation/sequencer/AmbientOcclusionBehaviour.h"
#include "presentation/sequencer/PostProcessMixer.h"
#include "presentation/sequencer/SequencerTrack.h"

class AmbientOcclusionMixerBehaviour final
    : public PostProcessMixer<engine::AmbientOcclusion, AmbientOcclusionBehaviour> {
 public:
  AmbientOcclusionMixerBehaviour();
};

using AmbientOcclusionTrack = SequencerTrack<AmbientOcclusionClip, AmbientOcclusionMixerBehaviour>;
