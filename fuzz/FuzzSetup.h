#pragma once
// What every fuzz target shares: a quiet log and the game's types and modules, set up once.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

// The input as text.
inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Installs the headless game (null renderer, offline audio, every registered type) once, with
// the repository's assets as the resource root.
void InstallGame();

}  // namespace fuzz
