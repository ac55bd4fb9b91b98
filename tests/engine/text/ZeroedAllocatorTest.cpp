/*
 * Grows a byte vector through the allocator and checks that bytes nobody wrote read as zero, while
 * bytes written earlier survive the growth.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/text/ZeroedAllocator.h"

namespace engine {
namespace {

TEST(ZeroedAllocator, GrownBuffersAreZeroBeyondWhatWasWrittenAndKeepTheRest) {
  std::vector<std::uint8_t, ZeroedAllocator<std::uint8_t>> v;
  // 1 KiB, then 4 MiB: the second resize must carry over the seven marked bytes.
  for (std::size_t size : {std::size_t{1} << 10, std::size_t{1} << 22}) {
    SCOPED_TRACE(size);
    v.resize(size);
    EXPECT_TRUE(std::all_of(v.begin() + 7, v.end(), [](std::uint8_t b) { return b == 0; }));
    std::fill(v.begin(), v.begin() + 7, 0xAB);
  }
  EXPECT_TRUE(std::all_of(v.begin(), v.begin() + 7, [](std::uint8_t b) { return b == 0xAB; }));
  // Elements given a value get it.
  v.assign(5, 3);
  EXPECT_EQ(v, (std::vector<std::uint8_t, ZeroedAllocator<std::uint8_t>>{3, 3, 3, 3, 3}));
}

}  // namespace
}  // namespace engine
