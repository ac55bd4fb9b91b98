/*
 * Publishes the bloom clip's switch and four numbers by name, each name matching the member it
 * reaches.
 */
#include "presentation/sequencer/BloomBehaviour.h"

void BloomBehaviour::Reflect(engine::TypeBuilder<BloomBehaviour>& f) {
  f.Field("enableBloom", &BloomBehaviour::enableBloom)
      .Field("intensity", &BloomBehaviour::intensity)
      .Field("threshold", &BloomBehaviour::threshold)
      .Field("softKnee", &BloomBehaviour::softKnee)
      .Field("diffusion", &BloomBehaviour::diffusion);
}
