#include "presentation/sequencer/EnvironmentBehaviour.h"

void EnvironmentBehaviour::Reflect(SequencerFields<EnvironmentBehaviour>& f) {
  f.Field("Ambient_Color", &EnvironmentBehaviour::Ambient_Color);
}
