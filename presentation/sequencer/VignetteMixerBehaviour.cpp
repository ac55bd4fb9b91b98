/*
 * Sets up the shared PostProcessMixer base by pairing members of the vignette effect with members
 * of the clip behaviour: four blended values first, then two flags. The class adds no logic of its
 * own.
 */
#include "presentation/sequencer/VignetteMixerBehaviour.h"

VignetteMixerBehaviour::VignetteMixerBehaviour()
    : PostProcessMixer({Scalar<&engine::Vignette::intensity, &VignetteBehaviour::intensity>(0, 1),
                        Point<&engine::Vignette::center, &VignetteBehaviour::center>(0, 1),
                        Scalar<&engine::Vignette::roundness, &VignetteBehaviour::roundness>(0, 1),
                        Colour<&engine::Vignette::color, &VignetteBehaviour::color>(0, 1)},
                       {Flag{&engine::Vignette::enabled, &VignetteBehaviour::enableVignette},
                        Flag{&engine::Vignette::rounded, &VignetteBehaviour::rounded}},
                       true) {}
