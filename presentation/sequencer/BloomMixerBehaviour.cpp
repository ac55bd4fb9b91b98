/*
 * Hands the bloom parameters and their ranges to the shared mixer. Ranges apply after blending:
 * from a captured intensity of 1, a clip of 20 at weight 0.5 gives 10.5, cut to 10.
 */
#include "presentation/sequencer/BloomMixerBehaviour.h"

BloomMixerBehaviour::BloomMixerBehaviour()
    : PostProcessMixer({Scalar<&engine::Bloom::intensity, &BloomBehaviour::intensity>(0, 10),
                        Scalar<&engine::Bloom::threshold, &BloomBehaviour::threshold>(0, 10),
                        Scalar<&engine::Bloom::softKnee, &BloomBehaviour::softKnee>(0, 1),
                        Scalar<&engine::Bloom::diffusion, &BloomBehaviour::diffusion>(1, 10)},
                       {Flag{&engine::Bloom::enabled, &BloomBehaviour::enableBloom}}, false) {}
