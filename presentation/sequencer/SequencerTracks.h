#pragma once
// Registers the nine environment track families for timeline documents, under their family names
// ("Environment", "Fog", "Material", "AmbientOcclusion", "Bloom", "ColorGrading", "DepthOfField",
// "MotionBlur", "Vignette"). Again is harmless.
class SequencerTracks {
 public:
  static void Register();
};
