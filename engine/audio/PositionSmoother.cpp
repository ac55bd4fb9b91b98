#include "engine/audio/PositionSmoother.h"

#include <algorithm>
#include <cmath>

namespace engine {

void PositionSmoother::AddChange(double now, double reported) {
  while (count_ > 0 && (count_ == kChanges || changes_[static_cast<size_t>(first_)].now < now - kWindow)) {
    first_ = (first_ + 1) % kChanges;
    --count_;
  }
  changes_[static_cast<size_t>((first_ + count_) % kChanges)] = {now, reported};
  ++count_;
  Fit();
}

void PositionSmoother::Fit() {
  const Change& oldest = changes_[static_cast<size_t>(first_)];
  const Change& newest = changes_[static_cast<size_t>((first_ + count_ - 1) % kChanges)];
  fitted_ = false;
  if (count_ < kMinChanges || newest.now - oldest.now < kMinSpan || rate_ <= 0) return;
  // Relative to the oldest change, so that the sums keep their precision.
  auto x = [&](int i) { return changes_[static_cast<size_t>((first_ + i) % kChanges)].now - oldest.now; };
  auto y = [&](int i) { return changes_[static_cast<size_t>((first_ + i) % kChanges)].reported - oldest.reported; };
  // The voice's line lies above every report and touches those that lagged least: its slope is
  // the one through the least lagging report of each outer third of the window (found again with the
  // slope so measured, as which lags least depends on it).
  const double span = x(count_ - 1);
  slope_ = rate_;
  for (int pass = 0; pass < 2; ++pass) {
    int early = 0, late = count_ - 1;
    for (int i = 0; i < count_; ++i) {
      if (x(i) > span / 3 && x(i) < span * 2 / 3) continue;  // keeps the two far enough apart
      int& best = x(i) <= span / 3 ? early : late;
      if (y(i) - slope_ * x(i) > y(best) - slope_ * x(best)) best = i;
    }
    if (x(late) - x(early) <= 0) return;
    slope_ = (y(late) - y(early)) / (x(late) - x(early));
  }
  // A wild slope (a stall, a hiccup) is no measurement of the clock; one that moves the line by
  // less over the window than the reports' lags can fake is none either.
  if (std::fabs(slope_ / rate_ - 1) > 0.05) return;
  if (std::fabs(slope_ / rate_ - 1) * span < kSignificant) return;
  // Through the recent change that lagged least: the slope is measured over the window, the
  // phase is best known near now.
  int best = count_ - 1;
  for (int i = count_ - 1; i >= 0 && x(i) >= x(count_ - 1) - kPhaseWindow; --i)
    if (y(i) - slope_ * x(i) > y(best) - slope_ * x(best)) best = i;
  meanNow_ = oldest.now + x(best);
  meanReported_ = oldest.reported + y(best);
  fitted_ = true;
  drift_ = slope_ / rate_ - 1;
}

double PositionSmoother::Update(double reported, double now, double rate) {
  rate = std::max(rate, 0.0);
  const bool jumped = has_ && (reported < reported_ - 1e-9 || reported > last_ + jump_);
  if (!has_ || jumped) {
    has_ = true;
    reported_ = reported;
    lastNow_ = now;
    last_ = reported;
    rate_ = rate;
    count_ = 0;
    AddChange(now, reported);
    return reported;
  }
  if (rate != rate_) {
    // Paused, resumed or re-pitched: the old changes ran at another rate.
    rate_ = rate;
    count_ = 0;
    fitted_ = false;
  }
  if (reported > reported_ || count_ == 0) AddChange(now, reported);
  const double advanced =
      fitted_ ? meanReported_ + slope_ * (now - meanNow_) : last_ + std::max(now - lastNow_, 0.0) * rate * (1 + drift_);
  const double bounded = std::clamp(advanced, reported, reported + maxLead_ * std::max(rate, 1.0));
  reported_ = reported;
  lastNow_ = now;
  last_ = std::max(last_, bounded);
  return last_;
}

}  // namespace engine
