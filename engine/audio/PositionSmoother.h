#pragma once
// Turns a play position that moves in steps (a live mixer updates it once per mix block, ~23 ms)
// into a smooth one. The report lags the true position by up to one block, so the estimate runs
// on real time at the playing rate and is kept between the report and the report plus `maxLead`:
// each new report pushes a lagging estimate up, so it locks onto the block phase within a few
// dozen frames. It never goes backwards (an estimate ahead of the reports holds until they catch
// up). A report that moves back, or far ahead of the estimate, is a seek or a loop: taken as is.
namespace engine {

class PositionSmoother {
 public:
  explicit PositionSmoother(double maxLead = 0.05, double jump = 0.25) : maxLead_(maxLead), jump_(jump) {}

  void Reset() { has_ = false; }
  // `reported`: the position read now (seconds); `now`: real time (seconds); `rate`: position
  // seconds per real second (the pitch, 0 while paused).
  double Update(double reported, double now, double rate);

 private:
  double maxLead_;
  double jump_;
  bool has_ = false;
  double reported_ = 0;
  double lastNow_ = 0;
  double last_ = 0;
};

}  // namespace engine
