/*
 * Names the clip's two colours, main and emission, for the type builder.
 */
#include "presentation/sequencer/MaterialBehaviour.h"

void MaterialBehaviour::Reflect(engine::TypeBuilder<MaterialBehaviour>& f) {
  f.Field("TargetColor", &MaterialBehaviour::TargetColor).Field("TargetHDRColor", &MaterialBehaviour::TargetHDRColor);
}
