/*
 * Names the depth of field clip's switch, focus distance, aperture and focal length, so that they
 * can be reached by string.
 */
#include "presentation/sequencer/DepthOfFieldBehaviour.h"

void DepthOfFieldBehaviour::Reflect(engine::TypeBuilder<DepthOfFieldBehaviour>& f) {
  f.Field("enableDepthOfField", &DepthOfFieldBehaviour::enableDepthOfField)
      .Field("focusDistance", &DepthOfFieldBehaviour::focusDistance)
      .Field("aperture", &DepthOfFieldBehaviour::aperture)
      .Field("focalLength", &DepthOfFieldBehaviour::focalLength);
}
