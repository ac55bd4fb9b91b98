#pragma once
// The random numbers of the menus: a generator reseeded before every draw from the clock, the process
// and the thread, so draws differ between runs without any stored state.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Log.h"

namespace Veltor::NewUI {

class RandomHelper {
 public:
  RandomHelper() = delete;

  static void Initialize();
  // Uniform in [0, 1).
  static float Value01();
  // A uniformly drawn element; a default value (logged) for an empty list.
  template <class T>
  static T GetRandom(const std::vector<T>& list) {
    Initialize();
    if (list.empty()) {
      engine::Log::Error("[RandomHelper] GetRandom was given an empty list");
      return T{};
    }
    std::uniform_int_distribution<std::size_t> pick(0, list.size() - 1);
    return list[pick(Generator())];
  }

  // The seed Initialize uses for these inputs.
  static std::uint32_t Seed(std::int64_t ticks, std::int64_t processId, std::int64_t threadId);

 private:
  static std::mt19937& Generator();
};

}  // namespace Veltor::NewUI
