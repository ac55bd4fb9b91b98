// A tap is judged at its own moment: the turn goes where the line was when the tap happened within
// the frame, and the rest of the frame's run goes along the new heading.
#include <utility>
#include <vector>

#include "LevelFixture.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace gameplay_test {
namespace {

using engine::Vector3;

// How far into their frames the route's two taps come.
struct Shares {
  double first;
  double second;
};

class TapMomentTest : public LevelFixture, public ::testing::WithParamInterface<Shares> {};

TEST_P(TapMomentTest, ATurnGoesWhereTheLineWasAtTheTapsMoment) {
  std::vector<Vector3> corners;
  line_->OnTurn.Add([&] { corners.push_back(Position()); });
  Tap();
  start_ = engine::Time::GameTime();
  // The test level's route turns at 1 s and 2 s.
  const std::pair<double, double> taps[] = {{1.0, GetParam().first}, {2.0, GetParam().second}};
  for (const auto& [at, share] : taps) {
    SCOPED_TRACE(share);
    RunUntil(start_ + at);
    const Vector3 before = Position();
    const Vector3 oldHeading = line_->GetTransform()->Forward();
    engine::Input::InjectTap({100, 100}, engine::Time::UnscaledTime() + share * kFrame);
    engine::FrameLoop::RunFrame(kFrame);
    ASSERT_FALSE(corners.empty());
    const float run = line_->PlayerSpeed * 5 * engine::Time::DeltaTime();
    const Vector3 corner = corners.back();
    EXPECT_LT(Vector3::Distance(corner, before + oldHeading * (run * static_cast<float>(share))), 1e-4f);
    const Vector3 newHeading = line_->GetTransform()->Forward();
    EXPECT_LT(Vector3::Distance(Position(), corner + newHeading * (run * static_cast<float>(1 - share))), 1e-4f);
    corners.clear();
  }
}

INSTANTIATE_TEST_SUITE_P(InTheFrame, TapMomentTest,
                         ::testing::Values(Shares{0.25, 0.75}, Shares{0.0, 1.0}, Shares{0.5, 0.1}));

}  // namespace
}  // namespace gameplay_test
