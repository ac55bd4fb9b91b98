/*
 * Ties the clip's switch, intensity and radius to string names, which stay put if a member is
 * renamed.
 */
#include "presentation/sequencer/AmbientOcclusionBehaviour.h"

void AmbientOcclusionBehaviour::Reflect(engine::TypeBuilder<AmbientOcclusionBehaviour>& f) {
  f.Field("enableAmbientOcclusion", &AmbientOcclusionBehaviour::enableAmbientOcclusion)
      .Field("intensity", &AmbientOcclusionBehaviour::intensity)
      .Field("radius", &AmbientOcclusionBehaviour::radius);
}
