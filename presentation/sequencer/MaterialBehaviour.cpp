#include "presentation/sequencer/MaterialBehaviour.h"

void MaterialBehaviour::Reflect(SequencerFields<MaterialBehaviour>& f) {
  f.Field("TargetColor", &MaterialBehaviour::TargetColor).Field("TargetHDRColor", &MaterialBehaviour::TargetHDRColor);
}
