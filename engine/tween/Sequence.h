#pragma once
// A handle to a sequence: tweens, intervals and callbacks on one time line, played as one tween.
// Steps can be added until the sequence first advances; added tweens are driven by the sequence.
#include <functional>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenApi.h"

namespace engine {

class Sequence final : public TweenApi<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<TweenCore> core);

  // Starts where the sequence currently ends.
  Sequence& Append(const Tween& tween);
  Sequence& Append(const Sequence& sequence);
  // Starts where the previously added tween or interval started.
  Sequence& Join(const Tween& tween);
  Sequence& Join(const Sequence& sequence);
  Sequence& Insert(float at, const Tween& tween);
  Sequence& Insert(float at, const Sequence& sequence);
  // Moves everything later by the tween's length and puts it first.
  Sequence& Prepend(const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float at, std::function<void()> callback);

  // The sequence as a plain tween handle (to keep in a list of tweens).
  Tween AsTween() const { return Tween(core_); }
  operator Tween() const { return AsTween(); }  // NOLINT(google-explicit-constructor)
};

}  // namespace engine
