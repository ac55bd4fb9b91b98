#pragma once
// The built-in "FloatProperty" track: blends one animatable float of the bound object by the clips'
// weights (the remainder keeps the value found before the first frame) and puts that value back on
// tear-down. Track data: "component", "property"; clip behaviour: {"value": number}.
namespace engine {
void RegisterFloatPropertyTrack();
}
