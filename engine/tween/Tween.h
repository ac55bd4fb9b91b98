#pragma once
// A handle to a tween. Copies share the tween; an empty handle is safe to use (nothing happens).
#include "engine/tween/TweenApi.h"

namespace engine {

class Tween final : public TweenApi<Tween> {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenCore> core) : TweenApi(std::move(core)) {}

  // Value tweens only: plays from the given end value back to the current value, which it reads now;
  // the start value is applied at once. With `relative`, the given value is added to the current one.
  Tween& From(bool relative = false);
};

}  // namespace engine
