#pragma once
// Document names and authored fields of the text components ("Text"), and the font reader.
namespace engine {

void RegisterTextTypes();

}  // namespace engine
