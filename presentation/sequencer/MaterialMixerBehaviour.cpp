/*
 * Captures a material's two colours on the first frame, then writes the weighted clip colours over
 * that capture until tear-down restores it. A material bound through the director wins over the
 * one named in the track entry, which is loaded once at construction.
 */
#include "presentation/sequencer/MaterialMixerBehaviour.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

MaterialMixerBehaviour::MaterialMixerBehaviour(const engine::TimelineTrack& track) {
  const auto it = track.data.find("material");
  // A missing or non-string entry is not reported: the mixer then depends on the binding alone.
  if (it == track.data.end() || !it->is_string()) return;
  named_ = engine::Resources::Load<engine::Material>(it->get<std::string>());
  if (!named_) engine::Logger("Sequencer").Error("Material track " + track.name + ": no material " + it->dump());
}

engine::Material* MaterialMixerBehaviour::Bound(engine::Object* binding) const {
  if (auto* m = dynamic_cast<engine::Material*>(binding)) return m;
  return named_.get();
}

void MaterialMixerBehaviour::ProcessFrame(const engine::MixerInputs& inputs, engine::Object* binding) {
  engine::Material* material = Bound(binding);
  if (!material) return;
  // Tear-down ignores its binding argument and works from this reference instead.
  m_TrackBinding = material;
  if (!m_FirstFrameHappened) {
    m_DefaultColor = material->MainColor();
    m_DefaultHDRColor = material->GetColor(EmissionColor);
    m_FirstFrameHappened = true;
  }
  engine::Color colour{0, 0, 0, 0}, emission{0, 0, 0, 0};
  float total = 0;
  for (int i = 0; i < inputs.Count(); ++i) {
    const auto* clip = inputs.As<MaterialBehaviour>(i);
    if (!clip) continue;
    const float w = inputs.Weight(i);
    colour += w * clip->TargetColor;
    emission += w * clip->TargetHDRColor;
    total += w;
  }
  // Weights summing to 0.6 leave 0.4 of the captured colour, so a clip easing in fades from the
  // original.
  material->SetMainColor(colour + (1 - total) * m_DefaultColor);
  material->EnableKeyword("_EMISSION");
  material->SetColor(EmissionColor, emission + (1 - total) * m_DefaultHDRColor);
}

void MaterialMixerBehaviour::TearDown(engine::Object* /*binding*/) {
  // The flag is read and cleared ahead of the exit below, so it is reset even when there is no
  // material to restore.
  const bool captured = m_FirstFrameHappened;
  m_FirstFrameHappened = false;
  engine::Material* material = m_TrackBinding.Get();
  // Colours never read from the material must not be written into it.
  if (!captured || !material) return;
  material->SetMainColor(m_DefaultColor);
  material->SetColor(EmissionColor, m_DefaultHDRColor);
  material->EnableKeyword("_EMISSION");
}
