/*
 * Names all five fog fields whatever the mode, though the mixer reads the distances only from
 * linear clips and the density only from the others.
 */
#include "presentation/sequencer/FogBehaviour.h"

void FogBehaviour::Reflect(engine::TypeBuilder<FogBehaviour>& f) {
  f.Field("TargetFogMode", &FogBehaviour::TargetFogMode)
      .Field("TargetFogColor", &FogBehaviour::TargetFogColor)
      .Field("FogStartDistance", &FogBehaviour::FogStartDistance)
      .Field("FogEndDistance", &FogBehaviour::FogEndDistance)
      .Field("FogDensity", &FogBehaviour::FogDensity);
}
