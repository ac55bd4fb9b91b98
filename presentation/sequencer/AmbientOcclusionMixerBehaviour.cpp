/*
 * Limits blended intensity to 0..4 and radius to 0.1..10; the closing false means the enabled
 * flag's value is written but its override state is left alone.
 */
#include "presentation/sequencer/AmbientOcclusionMixerBehaviour.h"

AmbientOcclusionMixerBehaviour::AmbientOcclusionMixerBehaviour()
    : PostProcessMixer({Scalar<&engine::AmbientOcclusion::intensity, &AmbientOcclusionBehaviour::intensity>(0, 4),
                        Scalar<&engine::AmbientOcclusion::radius, &AmbientOcclusionBehaviour::radius>(0.1f, 10)},
                       {Flag{&engine::AmbientOcclusion::enabled, &AmbientOcclusionBehaviour::enableAmbientOcclusion}},
                       false) {}
