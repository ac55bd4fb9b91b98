#pragma once
// A launchable animation of position, rotation and scale that is never rewound.
#include "presentation/LaunchableTransform.h"

namespace Veltor {

class TransformAnimation2 : public LaunchableTransform {
 public:
  static void Reflect(engine::TypeBuilder<TransformAnimation2>& t) { t.Base<LaunchableTransform>(); }
};

}  // namespace Veltor
