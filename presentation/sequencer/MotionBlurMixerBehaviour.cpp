/*
 * Limits shutter angle to 0..360 and sample count to 4..32; the count is rounded half to even
 * after each clip's contribution.
 */
#include "presentation/sequencer/MotionBlurMixerBehaviour.h"

MotionBlurMixerBehaviour::MotionBlurMixerBehaviour()
    : PostProcessMixer({Scalar<&engine::MotionBlur::shutterAngle, &MotionBlurBehaviour::shutterAngle>(0, 360),
                        Scalar<&engine::MotionBlur::sampleCount, &MotionBlurBehaviour::sampleCount>(4, 32, true)},
                       {Flag{&engine::MotionBlur::enabled, &MotionBlurBehaviour::enableMotionBlur}}, false) {}
