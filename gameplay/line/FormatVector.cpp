/*
 * Prints the three components with two decimals: (1, 2.5, 0) gives "(1.00, 2.50, 0.00)".
 */
#include "gameplay/line/FormatVector.h"

#include <fmt/format.h>

namespace Veltor {

std::string FormatVector(const engine::Vector3& v) {
  return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
}

}  // namespace Veltor
