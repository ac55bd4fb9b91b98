#pragma once
// Registers the lyrics components for documents; calling it again is harmless.
void RegisterLyricsTypes();
