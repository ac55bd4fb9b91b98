/*
 * Names the motion blur clip's switch, shutter angle and whole-number sample count for the type
 * builder.
 */
#include "presentation/sequencer/MotionBlurBehaviour.h"

void MotionBlurBehaviour::Reflect(engine::TypeBuilder<MotionBlurBehaviour>& f) {
  f.Field("enableMotionBlur", &MotionBlurBehaviour::enableMotionBlur)
      .Field("shutterAngle", &MotionBlurBehaviour::shutterAngle)
      .Field("sampleCount", &MotionBlurBehaviour::sampleCount);
}
