#include "ui/menu/RandomHelper.h"

#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

namespace Veltor::NewUI {
namespace {

// 100-nanosecond ticks, as the seed's clock counts them.
std::int64_t Ticks() {
  using Tick = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;
  return std::chrono::duration_cast<Tick>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

std::mt19937& RandomHelper::Generator() {
  static std::mt19937 generator;
  return generator;
}

std::uint32_t RandomHelper::Seed(std::int64_t ticks, std::int64_t processId, std::int64_t threadId) {
  const std::int64_t mixed = ticks ^ processId ^ threadId;
  // The remainder keeps the sign of a negative mix; the seed is its magnitude.
  std::int64_t rest = mixed % 2147483647;
  if (rest < 0) rest = -rest;
  return static_cast<std::uint32_t>(rest);
}

void RandomHelper::Initialize() {
  const auto thread = static_cast<std::int64_t>(std::hash<std::thread::id>{}(std::this_thread::get_id()) & 0x7fffffff);
  Generator().seed(Seed(Ticks(), static_cast<std::int64_t>(getpid()), thread));
}

float RandomHelper::Value01() {
  Initialize();
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  float v = unit(Generator());
  // Some library versions can round up to the upper bound.
  return v < 1.0f ? v : 0.0f;
}

}  // namespace Veltor::NewUI
