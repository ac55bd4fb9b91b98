#include "TweenManager.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

TweenManager& TweenManager::Get() {
  static TweenManager m;
  return m;
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
  if (Component* caller = World::Get().Caller()) tween->linkLife = caller->GetLifeline();
  tweens_.push_back(std::move(tween));
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
  World::CallScope call(nullptr);
  updating_ = true;
  // Tweens made during this pass start with the next one.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    TweenCore* t = tweens_[i].get();  // stays alive: nothing leaves the list during the pass
    if (!t->active || t->nested || !t->playing || t->complete) continue;
    if (t->TargetGone()) {
      // Its object is gone: end it without callbacks.
      t->active = false;
      dirty_ = true;
      continue;
    }
    t->Advance(t->unscaled ? unscaledDelta : scaledDelta);
  }
  updating_ = false;
  Sweep();
}

void TweenManager::Sweep() {
  if (updating_ || !dirty_) return;
  dirty_ = false;
  std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return !t->active || t->nested; });
}

void TweenManager::Clear() {
  for (auto& t : tweens_) {
    t->active = false;
    t->playing = false;
  }
  dirty_ = true;
  Sweep();
}

}  // namespace engine
