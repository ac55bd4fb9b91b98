/*
 * Lists the vignette clip's parameters by document name, so that reading a clip can replace the
 * defaults set in the class.
 */
#include "presentation/sequencer/VignetteBehaviour.h"

void VignetteBehaviour::Reflect(engine::TypeBuilder<VignetteBehaviour>& f) {
  f.Field("enableVignette", &VignetteBehaviour::enableVignette)
      .Field("intensity", &VignetteBehaviour::intensity)
      .Field("center", &VignetteBehaviour::center)
      .Field("roundness", &VignetteBehaviour::roundness)
      .Field("rounded", &VignetteBehaviour::rounded)
      .Field("color", &VignetteBehaviour::color);
}
