#pragma once
// The one logging path of the engine and the game. Every line goes through spdlog to the console
// and to any capture sinks (tests read these). Engine modules write through a Logger.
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
  static void InfoF(fmt::format_string<A...> f, A&&... a) {
    Info(fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void WarningF(fmt::format_string<A...> f, A&&... a) {
    Warning(fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void ErrorF(fmt::format_string<A...> f, A&&... a) {
    Error(fmt::format(f, std::forward<A>(a)...));
  }

  // Number of error lines written since start (or since ResetCounts).
  static int ErrorCount();
  static int WarningCount();
  static void ResetCounts();
  // Silences the console (captures still receive every line); for benchmarks and quiet tools.
  static void SetConsoleEnabled(bool enabled);
};

// A module's logger, the one way to write "[Module] text" lines (the engine's own messages all
// take this form; game code uses it where its texts carry a bracketed prefix).
class Logger {
 public:
  explicit Logger(std::string_view module) : module_(module) {}
  void Info(std::string_view text) const { Write(LogLevel::Info, text); }
  void Warning(std::string_view text) const { Write(LogLevel::Warning, text); }
  void Error(std::string_view text) const { Write(LogLevel::Error, text); }
  template <class... A>
  void InfoF(fmt::format_string<A...> f, A&&... a) const {
    Info(fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  void WarningF(fmt::format_string<A...> f, A&&... a) const {
    Warning(fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  void ErrorF(fmt::format_string<A...> f, A&&... a) const {
    Error(fmt::format(f, std::forward<A>(a)...));
  }
  void Write(LogLevel level, std::string_view text) const;

 private:
  std::string module_;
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
