#pragma once
// Blends the DepthOfField clips into the depth of field of the bound volume's profile: focus distance, aperture and
// focal length.
#include "engine/render/PostProcessEffects.h"
#include "presentation/sequencer/DepthOfFieldBehaviour.h"
#include "presentation/sequencer/PostProcessMixer.h"
#include "presentation/sequencer/SequencerTrack.h"

class DepthOfFieldMixerBehaviour final : public PostProcessMixer<engine::DepthOfField, DepthOfFieldBehaviour> {
 public:
  DepthOfFieldMixerBehaviour();
};

using DepthOfFieldTrack = SequencerTrack<DepthOfFieldClip, DepthOfFieldMixerBehaviour>;
