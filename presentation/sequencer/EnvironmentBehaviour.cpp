/*
 * Exposes the clip's single colour under the name Ambient_Color.
 */
#include "presentation/sequencer/EnvironmentBehaviour.h"

void EnvironmentBehaviour::Reflect(engine::TypeBuilder<EnvironmentBehaviour>& f) {
  f.Field("Ambient_Color", &EnvironmentBehaviour::Ambient_Color);
}
