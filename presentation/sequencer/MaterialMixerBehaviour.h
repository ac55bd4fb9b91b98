#pragma once
// Blends the Material clips into the bound material's main and emission colours by the remainder
// rule, emission switched on; tear-down puts both colours back. The track is bound to a material
// through the director, or names one by resource path in its entry ("material": "Materials/X").
#include <memory>
#include <string_view>

#include "engine/anim/Timeline.h"
#include "engine/anim/TrackMixer.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "presentation/sequencer/MaterialBehaviour.h"
#include "presentation/sequencer/SequencerTrack.h"

class MaterialMixerBehaviour final : public engine::TrackMixer {
 public:
  static constexpr std::string_view EmissionColor = "_EmissionColor";

  MaterialMixerBehaviour() = default;
  explicit MaterialMixerBehaviour(const engine::TimelineTrack& track);

  void ProcessFrame(const engine::MixerInputs& inputs, engine::Object* binding) override;
  void TearDown(engine::Object* binding) override;

 private:
  engine::Material* Bound(engine::Object* binding) const;

  engine::Color m_DefaultColor;
  engine::Color m_DefaultHDRColor;
  engine::Ref<engine::Material> m_TrackBinding;
  std::shared_ptr<engine::Material> named_;  // the track entry's own material, held while the graph lives
  bool m_FirstFrameHappened = false;
};

using MaterialTrack = SequencerTrack<MaterialClip, MaterialMixerBehaviour>;
