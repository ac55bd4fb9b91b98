#pragma once
// Per-frame times of a run (--stats FILE): where a frame's real time went, written as CSV at exit,
// and the figures that judge a run (median, 99th percentile, worst frame after the first).
#include <cstddef>
#include <string>
#include <vector>

namespace app {

struct FrameSample {
  long long frame = 0;
  double gameTime = 0;  // seconds, at the frame's end
  double cpuMs = 0;     // events, simulation and draw submission
  double swapMs = 0;    // putting the picture on screen (a software rasteriser finishes here)
  long long drawCalls = 0;
  // Music clock against game time; none (NaN) until a clock locked to the music exists.
  double driftMs = 0.0 / 0.0;
  double FrameMs() const { return cpuMs + swapMs; }
};

struct FrameSummary {
  size_t frames = 0;
  double medianMs = 0, p99Ms = 0;
  double maxAfterFirstMs = 0;  // the first frame carries the loading
};

class FrameStats {
 public:
  void Add(const FrameSample& s) { samples_.push_back(s); }
  const std::vector<FrameSample>& Samples() const { return samples_; }
  FrameSummary Summarize() const;
  // "frame,game_time,frame_ms,cpu_ms,swap_ms,draw_calls,drift_ms", one line per frame.
  std::string Csv() const;
  // Writes the CSV whole; false with `error` set on failure.
  bool Write(const std::string& path, std::string& error) const;

 private:
  std::vector<FrameSample> samples_;
};

}  // namespace app
