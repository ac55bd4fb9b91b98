// The rules the settings' values follow: anti-aliasing levels, the music delay's rounding and label,
// the volume's percentage, and the window sizes offered.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "storage/settings/GameDisplay.h"
#include "storage/settings/SettingValues.h"

namespace Veltor::NewUI {
namespace {

TEST(SettingValues, AntiAliasingLevelsGiveTheirSamplesAndLabels) {
  struct Case {
    int level;
    int samples;
    std::string label;
  };
  // Levels 1 to 3 give two to the power of the level; every other number means off, with an empty
  // label. The negative and the largest int are there because shifting 1 by such a level would be
  // undefined.
  const Case cases[] = {{0, 0, ""}, {1, 2, "2x MSAA"}, {2, 4, "4x MSAA"}, {3, 8, "8x MSAA"},
                        {4, 0, ""}, {-1, 0, ""},       {7, 0, ""},        {2147483647, 0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(SettingValues::ConvertAntiAliasingLevel(c.level), c.samples);
    EXPECT_EQ(SettingValues::AntiAliasingLabel(c.level), c.label);
  }
}

TEST(SettingValues, DelaysRoundToHundredthsHalvesToEvenAndShowTwoDecimals) {
  struct Case {
    float stored;
    float rounded;
    std::string label;
  };
  // 0.125 and 0.375 are exact in binary, so they are true ties: 12.5 goes to the even 12 and 37.5
  // to the even 38. For -0.004 the label must lose its minus sign; the float comparison alone
  // would accept negative zero.
  const Case cases[] = {
      {0.125f, 0.12f, "0.12s"}, {0.375f, 0.38f, "0.38s"},  {-0.125f, -0.12f, "-0.12s"},
      {1.0f, 1.0f, "1.00s"},    {-1.0f, -1.0f, "-1.00s"},  {0.004f, 0.0f, "0.00s"},
      {-0.004f, 0.0f, "0.00s"}, {0.0149f, 0.01f, "0.01s"}, {0.33333f, 0.33f, "0.33s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_FLOAT_EQ(SettingValues::RoundDelay(c.stored), c.rounded);
    EXPECT_EQ(SettingValues::FormatDelay(c.stored), c.label);
  }
  // A store edited by hand must not put a non-number on the page.
  EXPECT_EQ(SettingValues::FormatDelay(std::numeric_limits<float>::quiet_NaN()), "0.00s");
}

TEST(SettingValues, StepsOfAHundredthAddUpWithoutDrift) {
  float delay = 0;
  // Rounding after each step drops the float error before it can add up, so a hundred steps land
  // on exactly -1 and 37 steps back give -0.63.
  for (int i = 0; i < 100; ++i) delay = SettingValues::RoundDelay(delay - SettingValues::DelayStep);
  EXPECT_EQ(delay, -1.0f);
  for (int i = 0; i < 37; ++i) delay = SettingValues::RoundDelay(delay + SettingValues::DelayStep);
  EXPECT_EQ(SettingValues::FormatDelay(delay), "-0.63s");
}

TEST(SettingValues, VolumeShowsWholePercentTruncated) {
  struct Case {
    float volume;
    std::string label;
  };
  // Truncating keeps 100% for full volume: 0.999 shows 99%, where rounding would claim 100%.
  const Case cases[] = {{0.555f, "55%"}, {1.0f, "100%"}, {0.0f, "0%"}, {0.999f, "99%"}, {0.07f, "7%"}};
  for (const Case& c : cases) EXPECT_EQ(SettingValues::FormatVolume(c.volume), c.label) << c.volume;
}

TEST(GameDisplaySizes, OfferTheUsualSizesThatFitAndTheCurrentOne) {
  // Leaves out the refresh rate, so the lists are compared by size alone.
  auto sizes = [](const std::vector<ScreenResolution>& list) {
    std::vector<std::string> out;
    for (const auto& r : list) out.push_back(std::to_string(r.width) + "x" + std::to_string(r.height));
    return out;
  };
  // The first argument is the upper limit, itself included, and the second is the current size.
  // Here 1280x720 is already a usual size and must not be listed twice.
  EXPECT_EQ(sizes(GameDisplay::CommonSizes({1920, 1080, 60}, {1280, 720, 60})),
            (std::vector<std::string>{"960x540", "1280x720", "1366x768", "1600x900", "1920x1080"}));
  // A window dragged to a size of its own keeps it on the list, in order.
  EXPECT_EQ(sizes(GameDisplay::CommonSizes({1280, 720, 60}, {1000, 700, 60})),
            (std::vector<std::string>{"960x540", "1000x700", "1280x720"}));
  // The rate is taken from the limit, 75, and not from the current size, whose rate is 0 here.
  EXPECT_EQ(GameDisplay::CommonSizes({1920, 1080, 75}, {1280, 720, 0}).front().refreshRate, 75);
}

}  // namespace
}  // namespace Veltor::NewUI
