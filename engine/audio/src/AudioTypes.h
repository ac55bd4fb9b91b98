#pragma once

namespace engine {
// Registers the audio components with the document reader (once).
void RegisterAudioTypes();
}  // namespace engine
