#pragma once
// Turns a play position that moves in steps (a live mixer updates it once per mix block, ~23 ms)
// into a smooth one. A report lags the true position by up to one block, least just after it
// changed. The estimate runs on real time at the playing rate and each report pushes a lagging one
// up, so it locks onto the block phase within a few dozen frames. A device clock may run a fraction
// of a percent off the system clock, though: once a few seconds of changes show that, the estimate is
// the line through the changes that lagged least, whose slope measures the drift; after a seek the
// estimate runs at the drifted rate until measured again. It is kept
// between the report and the report plus `maxLead` and never goes backwards (an estimate ahead of
// the reports holds until they catch up). A report that moves back, or far ahead of the estimate,
// is a seek or a loop: taken as is.
#include <array>

namespace engine {

class PositionSmoother {
 public:
  explicit PositionSmoother(double maxLead = 0.05, double jump = 0.25) : maxLead_(maxLead), jump_(jump) {}

  void Reset() {
    has_ = false;
    count_ = 0;
    fitted_ = false;
  }
  // `reported`: the position read now (seconds); `now`: real time (seconds); `rate`: position
  // seconds per real second (the pitch, 0 while paused).
  double Update(double reported, double now, double rate);
  // How much faster than `rate` the reports advance (0.005: 0.5 % fast); 0 until measured. It is
  // the device's, so it outlives seeks and pauses (and Reset) until measured afresh.
  double Drift() const { return drift_; }

 private:
  struct Change {
    double now;
    double reported;
  };
  // Enough for the window at a change every 10 ms.
  static constexpr int kChanges = 512;
  static constexpr double kWindow = 4.0;
  static constexpr int kMinChanges = 8;
  static constexpr double kMinSpan = 2.0;
  static constexpr double kPhaseWindow = 1.0;
  static constexpr double kSignificant = 0.01;

  void AddChange(double now, double reported);
  void Fit();

  double maxLead_;
  double jump_;
  bool has_ = false;
  double reported_ = 0;
  double lastNow_ = 0;
  double last_ = 0;
  double rate_ = 0;
  std::array<Change, kChanges> changes_{};
  int first_ = 0;
  int count_ = 0;
  bool fitted_ = false;
  double meanNow_ = 0;
  double meanReported_ = 0;
  double slope_ = 0;
  double drift_ = 0;
};

}  // namespace engine
