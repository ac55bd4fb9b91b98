#pragma once
// When a headless run has nothing left to show: the line has won, or lies dead, and the grace time
// has passed since that moment and since the last scripted moment (tap, click, key, revival,
// screenshot). A revival makes the line play again, and the rule starts over.
#include <limits>

namespace app {

class AutoStop {
 public:
  enum class Line { Playing, Won, Dead };
  static constexpr double kGraceSeconds = 3;

  // `lastScripted`: the latest game time at which something is scripted (none: -infinity).
  explicit AutoStop(double lastScripted = -std::numeric_limits<double>::infinity()) : lastScripted_(lastScripted) {}

  // After each frame, with the line's state at game time `time`: true when the run should stop.
  // `scriptLeft` holds back the stop while a script of unknown timing (a replay) still has input.
  bool ShouldStop(Line line, double time, bool scriptLeft = false);
  // The state the line was last seen in, and since when.
  Line State() const { return line_; }
  double Since() const { return since_; }

 private:
  double lastScripted_;
  Line line_ = Line::Playing;
  double since_ = 0;  // when the line reached its current state
};

}  // namespace app
