/*
 * Turns the collected samples into summary figures or CSV text on request; neither changes the
 * samples, so both can be asked for in mid-run.
 */
#include "app/FrameStats.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "app/OutputFile.h"

namespace app {

FrameSummary FrameStats::Summarize() const {
  FrameSummary s;
  s.frames = samples_.size();
  if (samples_.empty()) return s;
  std::vector<double> ms;
  ms.reserve(samples_.size());
  for (const FrameSample& f : samples_) ms.push_back(f.FrameMs());
  // Taken before the sort, which loses the frame order; a single frame leaves it at 0.
  for (size_t i = 1; i < ms.size(); ++i) s.maxAfterFirstMs = std::max(s.maxAfterFirstMs, ms[i]);
  std::sort(ms.begin(), ms.end());
  // With an even count this is the upper middle: the third smallest of four.
  s.medianMs = ms[ms.size() / 2];
  // Nearest rank: the smallest time that at least 99 % of the frames do not exceed.
  size_t rank = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(ms.size())));
  // For 150 frames the rank is ceil(148.5) = 149, so index 148.
  s.p99Ms = ms[std::clamp<size_t>(rank, 1, ms.size()) - 1];
  return s;
}

std::string FrameStats::Csv() const {
  std::string out = "frame,game_time,frame_ms,cpu_ms,swap_ms,draw_calls,drift_ms\n";
  for (const FrameSample& f : samples_) {
    out += fmt::format("{},{:.4f},{:.3f},{:.3f},{:.3f},{},", f.frame, f.gameTime, f.FrameMs(), f.cpuMs, f.swapMs,
                       f.drawCalls);
    // Without a finite drift the last field stays empty.
    if (std::isfinite(f.driftMs)) out += fmt::format("{:.3f}", f.driftMs);
    out += '\n';
  }
  return out;
}

bool FrameStats::Write(const std::string& path, std::string& error) const {
  return OutputFile::Write(path, Csv(), error);
}

}  // namespace app
