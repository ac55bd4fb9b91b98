/*
 * Sends each log line through Log::Write, which counts warnings and errors, copies the line into
 * every live capture and then prints it unless the console is off. Logger adds its module prefix
 * and joins the same path. One process-wide state holds the counters, the capture list and the
 * console flag.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace engine {
namespace {

// The mutex guards the capture list and the console flag; the counters are atomic, so they are
// read and reset without it.
struct LogState {
  std::mutex mutex;
  std::vector<LogCapture*> captures;
  std::atomic<int> errors{0};
  std::atomic<int> warnings{0};
  bool console = true;
  std::shared_ptr<spdlog::logger> logger;

  LogState() {
    logger = spdlog::stderr_color_mt("linegame");
    logger->set_pattern("%^%L%$ %v");
  }
};

// Built on first use, so a line written during static initialization finds a ready logger.
LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  if (level == LogLevel::Error) s.errors++;
  if (level == LogLevel::Warning) s.warnings++;
  std::lock_guard lock(s.mutex);
  for (LogCapture* c : s.captures) c->lines_.push_back({level, std::string(text)});
  // Captures are already filled here, so silencing the console does not affect them or the counts.
  if (!s.console) return;
  switch (level) {
    case LogLevel::Info:
      // The text is passed as an argument, not as the format, so braces in a message print
      // literally.
      s.logger->info("{}", text);
      break;
    case LogLevel::Warning:
      s.logger->warn("{}", text);
      break;
    case LogLevel::Error:
      s.logger->error("{}", text);
      break;
  }
}

void Logger::Write(LogLevel level, std::string_view text) const {
  // fmt rather than string +: g++ 12 at -O3 reports a false -Wrestrict there (GCC bug 105329).
  Log::Write(level, fmt::format("[{}] {}", module_, text));
}

int Log::ErrorCount() {
  return State().errors;
}
int Log::WarningCount() {
  return State().warnings;
}
void Log::ResetCounts() {
  State().errors = 0;
  State().warnings = 0;
}
void Log::SetConsoleEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().console = enabled;
}

LogCapture::LogCapture() {
  std::lock_guard lock(State().mutex);
  State().captures.push_back(this);
}

// Captures are listed by raw address, so this one must leave the list before its memory goes.
LogCapture::~LogCapture() {
  std::lock_guard lock(State().mutex);
  auto& c = State().captures;
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

// A line written through a Logger matches only with its prefix, as in "[GameObject] text".
bool LogCapture::Contains(std::string_view text) const {
  return CountOf(text) > 0;
}

bool LogCapture::ContainsSubstring(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

int LogCapture::Count(LogLevel level) const {
  return static_cast<int>(
      std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}

int LogCapture::CountOf(std::string_view text) const {
  return static_cast<int>(
      std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

}  // namespace engine
