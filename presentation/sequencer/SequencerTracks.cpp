/*
 * Ties each family name to its track type. The track's own Register then hands TrackTypes the
 * functions that check a clip's data, create its behaviour and make the mixer.
 */
#include "presentation/sequencer/SequencerTracks.h"

#include "presentation/sequencer/AmbientOcclusionMixerBehaviour.h"
#include "presentation/sequencer/BloomMixerBehaviour.h"
#include "presentation/sequencer/ColorGradingMixerBehaviour.h"
#include "presentation/sequencer/DepthOfFieldMixerBehaviour.h"
#include "presentation/sequencer/EnvironmentMixerBehaviour.h"
#include "presentation/sequencer/FogMixerBehaviour.h"
#include "presentation/sequencer/MaterialMixerBehaviour.h"
#include "presentation/sequencer/MotionBlurMixerBehaviour.h"
#include "presentation/sequencer/VignetteMixerBehaviour.h"

// Each name is both the registration key and the prefix of the error logged when a clip cannot be
// read.
void SequencerTracks::Register() {
  EnvironmentTrack::Register("Environment");
  FogTrack::Register("Fog");
  MaterialTrack::Register("Material");
  AmbientOcclusionTrack::Register("AmbientOcclusion");
  BloomTrack::Register("Bloom");
  ColorGradingTrack::Register("ColorGrading");
  DepthOfFieldTrack::Register("DepthOfField");
  MotionBlurTrack::Register("MotionBlur");
  VignetteTrack::Register("Vignette");
}
