#pragma once
// Blends the Bloom clips into the bloom of the bound volume's profile: intensity, threshold, soft knee and diffusion.
#include "engine/render/PostProcessEffects.h"
#include "presentation/sequencer/BloomBehaviour.h"
#include "presentation/sequencer/PostProcessMixer.h"
#include "presentation/sequencer/SequencerTrack.h"

class BloomMixerBehaviour final : public PostProcessMixer<engine::Bloom, BloomBehaviour> {
 public:
  BloomMixerBehaviour();
};

using BloomTrack = SequencerTrack<BloomClip, BloomMixerBehaviour>;
