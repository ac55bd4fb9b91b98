#pragma once
// A Vector3 as the level log prints it: "(x.xx, y.yy, z.zz)".
#include <string>

#include "engine/math/Vector3.h"

namespace Veltor {

std::string FormatVector(const engine::Vector3& v);

}  // namespace Veltor
