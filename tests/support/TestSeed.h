#pragma once
// The seed of a test that draws random values: LINEGAME_TEST_SEED when set, else a fresh one. It is
// printed, so that a failing draw can be run again.
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>

namespace test_support {

inline unsigned TestSeed() {
  unsigned seed = 0;
  if (const char* given = std::getenv("LINEGAME_TEST_SEED"); given && *given) {
    seed = static_cast<unsigned>(std::strtoul(given, nullptr, 10));
  } else {
    seed = std::random_device{}();
  }
  std::cout << "[   SEED   ] " << seed << " (repeat with LINEGAME_TEST_SEED=" << seed << ")" << std::endl;
  return seed;
}

}  // namespace test_support
