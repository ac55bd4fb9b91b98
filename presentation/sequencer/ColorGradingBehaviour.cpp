/*
 * Names the colour grading clip's switch and six adjustments. An adjustment left at its default of
 * 0 still pulls the effect towards 0, not towards the profile's own value.
 */
#include "presentation/sequencer/ColorGradingBehaviour.h"

void ColorGradingBehaviour::Reflect(engine::TypeBuilder<ColorGradingBehaviour>& f) {
  f.Field("enableColorGrading", &ColorGradingBehaviour::enableColorGrading)
      .Field("brightness", &ColorGradingBehaviour::brightness)
      .Field("contrast", &ColorGradingBehaviour::contrast)
      .Field("saturation", &ColorGradingBehaviour::saturation)
      .Field("hueShift", &ColorGradingBehaviour::hueShift)
      .Field("temperature", &ColorGradingBehaviour::temperature)
      .Field("tint", &ColorGradingBehaviour::tint);
}
