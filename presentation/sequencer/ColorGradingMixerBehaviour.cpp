/*
 * Sets up the shared mixer for six grading parameters, hue shift limited to -180..180 and the
 * others to -100..100. Hue shift blends as a plain number, without wrapping: halfway between a
 * captured 170 and a clip's -170 is 0, not 180.
 */
#include "presentation/sequencer/ColorGradingMixerBehaviour.h"

ColorGradingMixerBehaviour::ColorGradingMixerBehaviour()
    : PostProcessMixer({Scalar<&engine::ColorGrading::brightness, &ColorGradingBehaviour::brightness>(-100, 100),
                        Scalar<&engine::ColorGrading::contrast, &ColorGradingBehaviour::contrast>(-100, 100),
                        Scalar<&engine::ColorGrading::saturation, &ColorGradingBehaviour::saturation>(-100, 100),
                        Scalar<&engine::ColorGrading::hueShift, &ColorGradingBehaviour::hueShift>(-180, 180),
                        Scalar<&engine::ColorGrading::temperature, &ColorGradingBehaviour::temperature>(-100, 100),
                        Scalar<&engine::ColorGrading::tint, &ColorGradingBehaviour::tint>(-100, 100)},
                       {Flag{&engine::ColorGrading::enabled, &ColorGradingBehaviour::enableColorGrading}}, false) {}
