#include "engine/audio/PositionSmoother.h"

#include <algorithm>

namespace engine {

double PositionSmoother::Update(double reported, double now, double rate) {
  const bool jumped = has_ && (reported < reported_ - 1e-9 || reported > last_ + jump_);
  if (!has_ || jumped) {
    has_ = true;
    reported_ = reported;
    lastNow_ = now;
    last_ = reported;
    return reported;
  }
  const double advanced = last_ + std::max(now - lastNow_, 0.0) * std::max(rate, 0.0);
  const double bounded = std::clamp(advanced, reported, reported + maxLead_ * std::max(rate, 1.0));
  reported_ = reported;
  lastNow_ = now;
  last_ = std::max(last_, bounded);
  return last_;
}

}  // namespace engine
