#pragma once

namespace engine {

// Makes light, camera and material values animatable by keyframe clips and sequencer tracks.
void RegisterRenderAnimProperties();

}  // namespace engine
