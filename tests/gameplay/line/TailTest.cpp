#include "LevelFixture.h"
#include "engine/core/GameObject.h"

namespace gameplay_test {
namespace {

using engine::Vector3;

size_t Segments() {
  return engine::GameObject::FindGameObjectsWithTag("Linebody").size();
}

struct MitreCase {
  const char* name;
  Vector3 direction2;
  float overhang;  // how far the closed segment reaches past the line's centre
  float behind;    // how far behind the centre the new segment starts
};

class TailTest : public LevelFixture, public ::testing::WithParamInterface<MitreCase> {};

TEST_P(TailTest, TurnClosesTheSegmentWithAMitreAndStartsTheNext) {
  const MitreCase c = GetParam();
  line_->direction2 = c.direction2;
  const Vector3 before = Position();
  Tap();
  // The run's first segment starts half the template's length behind the line.
  EXPECT_EQ(Segments(), 1u);
  EXPECT_EQ(line_->TailPosition, before + Vector3(0, 0, -0.5f));
  Frames(30);
  engine::Ref<engine::GameObject> first = line_->LastTail;
  ASSERT_TRUE(first);
  // While grounded the segment spans from its start to the line.
  const Vector3 start = line_->TailPosition;
  engine::Transform* seg = first->GetTransform();
  EXPECT_NEAR(seg->LocalScale().z, line_->TailDistance(), 1e-4f);
  EXPECT_EQ(seg->Position(), (start + Position()) * 0.5f);

  const Vector3 at = Position();
  line_->Turn();
  EXPECT_EQ(Segments(), 2u);
  ASSERT_TRUE(line_->LastTail);
  EXPECT_NE(line_->LastTail.Get(), first.Get());
  // The closed segment runs along the old heading from its start to `overhang` past the centre.
  const float length = (at.z - start.z) + c.overhang;
  EXPECT_NEAR(seg->LocalScale().z, length, 1e-4f);
  EXPECT_NEAR(seg->Position().z, start.z + length / 2, 1e-4f);
  EXPECT_NEAR(seg->Position().x, at.x, 1e-4f);
  EXPECT_NEAR(seg->Position().y, at.y, 1e-4f);
  EXPECT_EQ(seg->Forward(), Vector3(0, 0, 1));
  // The new one begins `behind` the centre, against the new heading.
  const Vector3 back = line_->GetTransform()->Rotation() * Vector3::Back();
  EXPECT_EQ(line_->TailPosition, at + back * c.behind);
  EXPECT_EQ(line_->LastTail->GetTransform()->Position(), at);
}

INSTANTIATE_TEST_SUITE_P(Mitres, TailTest,
                         ::testing::Values(MitreCase{"RightAngle", {0, -90, 0}, 0.5f, 0.5f},
                                           MitreCase{"Straight", {0, 0, 0}, 0.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelFixture, TheRouteLaysOneSegmentPerStretchOfGround) {
  PlayRoute(6.0);  // three stretches before the ledge, one after landing, then the wall
  EXPECT_EQ(Segments(), 4u);
  EXPECT_TRUE(line_->Stopped);
}

}  // namespace
}  // namespace gameplay_test
