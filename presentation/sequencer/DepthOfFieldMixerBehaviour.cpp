/*
 * Feeds the shared mixer ranges whose lower ends matter: aperture cannot blend below 0.1 nor focal
 * length below 12, while focus distance may reach 0. Clamping applies only while a clip has
 * weight.
 */
#include "presentation/sequencer/DepthOfFieldMixerBehaviour.h"

DepthOfFieldMixerBehaviour::DepthOfFieldMixerBehaviour()
    : PostProcessMixer({Scalar<&engine::DepthOfField::focusDistance, &DepthOfFieldBehaviour::focusDistance>(0, 100),
                        Scalar<&engine::DepthOfField::aperture, &DepthOfFieldBehaviour::aperture>(0.1f, 32),
                        Scalar<&engine::DepthOfField::focalLength, &DepthOfFieldBehaviour::focalLength>(12, 400)},
                       {Flag{&engine::DepthOfField::enabled, &DepthOfFieldBehaviour::enableDepthOfField}}, false) {}
