#pragma once
// "[Audio] " lines. Built by appending: g++ 12 at -O3 raises a false -Wrestrict on
// engine::Logger's "[" + name + "] " (GCC bug 105329), which breaks -Werror release builds.
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace engine::audio_log {

inline void Write(LogLevel level, std::string_view text) {
  std::string line;
  line.reserve(text.size() + 8);
  line.append("[Audio] ").append(text);
  Log::Write(level, line);
}
inline void Info(std::string_view text) {
  Write(LogLevel::Info, text);
}
inline void Warning(std::string_view text) {
  Write(LogLevel::Warning, text);
}
inline void Error(std::string_view text) {
  Write(LogLevel::Error, text);
}

}  // namespace engine::audio_log
