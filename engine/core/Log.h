#pragma once
// The one logging path of the engine and the game. Every line goes through spdlog to the console
// and to any capture sinks (tests read these); lines may carry a subsystem prefix "[Name] ".
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Write(LogLevel level, std::string_view text);
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }

  // fmt-style positional formatting; "{0}" in the game's messages is fmt's positional argument.
  template <class... A>
  static void InfoF(fmt::format_string<A...> f, A&&... a) { Info(fmt::format(f, std::forward<A>(a)...)); }
  template <class... A>
  static void WarningF(fmt::format_string<A...> f, A&&... a) { Warning(fmt::format(f, std::forward<A>(a)...)); }
  template <class... A>
  static void ErrorF(fmt::format_string<A...> f, A&&... a) { Error(fmt::format(f, std::forward<A>(a)...)); }

  // Number of error lines written since start (or since ResetCounts).
  static int ErrorCount();
  static int WarningCount();
  static void ResetCounts();
  // Silences the console (captures still receive every line); for benchmarks and quiet tools.
  static void SetConsoleEnabled(bool enabled);
};

// A subsystem's logger: prefixes every line with "[name] ".
class Logger {
 public:
  explicit Logger(std::string_view name) {
    prefix_.reserve(name.size() + 3);
    prefix_.append("[").append(name).append("] ");
  }
  void Info(std::string_view text) const { Log::Info(prefix_ + std::string(text)); }
  void Warning(std::string_view text) const { Log::Warning(prefix_ + std::string(text)); }
  void Error(std::string_view text) const { Log::Error(prefix_ + std::string(text)); }

 private:
  std::string prefix_;
};

// Collects every line written while it lives. Captures nest; each sees all lines.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  bool Contains(std::string_view text) const;  // exact line match
  bool ContainsSubstring(std::string_view text) const;
  int Count(LogLevel level) const;
  int CountOf(std::string_view text) const;  // exact line matches
  void Clear() { lines_.clear(); }

 private:
  friend class Log;
  std::vector<LogLine> lines_;
};

}  // namespace engine
