/*
 * Plays a list of timed steps as one tween. The building calls place steps on the time line and
 * are refused once playback has started. Startup then sorts the steps, Render turns a loop
 * position into eased sequence time, and Process moves from lastTime_ to that time, driving child
 * tweens through GotoFull and running the callbacks it passes. A callback may kill the sequence,
 * so Process checks active after each call that can run one.
 */
#include "SequenceCore.h"

#include <algorithm>

#include "TweenManager.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
const Logger kLog("Tweens");
}

bool SequenceCore::CanEdit(const char* what) const {
  if (!active) {
    kLog.Error(std::string("Can't ") + what + " on a killed sequence");
    return false;
  }
  if (started) {
    kLog.Error(std::string("Can't ") + what + " on a sequence that has started");
    return false;
  }
  return true;
}

bool SequenceCore::Adopt(const std::shared_ptr<TweenCore>& tween) {
  if (!CanEdit("add a tween")) return false;
  if (!tween || !tween->active) {
    kLog.Error("Can't add a missing or killed tween to a sequence");
    return false;
  }
  if (tween.get() == this || tween->nested || tween->started) {
    kLog.Error("Can't add a tween that is already in a sequence or has started");
    return false;
  }
  // An endless tween has infinite length, which would make the sequence's own duration infinite.
  if (tween->loops < 0) {
    kLog.Warning("A tween looping forever inside a sequence plays one loop");
    tween->loops = 1;
  }
  // The flag makes the manager skip the tween from now on, and the next sweep takes it off the
  // manager's list. The item's shared pointer then keeps it alive.
  tween->nested = true;
  TweenManager::Get().MarkDirty();
  return true;
}

// Inserting at 1 a tween with delay 0.5 and length 2 puts it at 1.5 and stretches the sequence to
// at least 3.5. lastInsert_ becomes 1.5, so a following Join starts there too.
bool SequenceCore::Insert(float at, const std::shared_ptr<TweenCore>& tween, bool) {
  if (!Adopt(tween)) return false;
  // A nested tween's delay becomes part of where it sits.
  float start = std::max(at, 0.0f) + tween->delay;
  tween->delay = 0;
  tween->delayElapsed = 0;
  float length = tween->FullDuration();
  items_.push_back(Item{start, length, tween, nullptr});
  lastInsert_ = start;
  duration_ = std::max(duration_, start + length);
  return true;
}

bool SequenceCore::Prepend(const std::shared_ptr<TweenCore>& tween) {
  if (!Adopt(tween)) return false;
  float length = tween->delay + tween->FullDuration();
  tween->delay = 0;
  for (Item& i : items_) i.start += length;
  items_.insert(items_.begin(), Item{0, tween->FullDuration(), tween, nullptr});
  lastInsert_ = 0;
  duration_ += length;
  return true;
}

// An interval adds no item, only length. With a duration of 3, an interval of 1 makes the next
// Append land at 4, while a Join lands at 3, where the interval begins.
bool SequenceCore::AppendInterval(float interval) {
  if (!CanEdit("append an interval")) return false;
  lastInsert_ = duration_;
  duration_ += std::max(interval, 0.0f);
  return true;
}

bool SequenceCore::PrependInterval(float interval) {
  if (!CanEdit("prepend an interval")) return false;
  interval = std::max(interval, 0.0f);
  for (Item& i : items_) i.start += interval;
  lastInsert_ = 0;
  duration_ += interval;
  return true;
}

// lastInsert_ is left alone, so a Join after a callback still lines up with the step before it.
bool SequenceCore::InsertCallback(float at, std::function<void()> callback) {
  if (!CanEdit("add a callback")) return false;
  at = std::max(at, 0.0f);
  items_.push_back(Item{at, 0, nullptr, std::move(callback)});
  duration_ = std::max(duration_, at);
  return true;
}

void SequenceCore::Startup() {
  // The sort must be stable so that steps sharing a start time run in list order.
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
  lastTime_ = 0;
  atStart_ = true;
}

void SequenceCore::Render(float pos, int loopIndex, bool fire) {
  const bool backward = loopType == LoopType::Yoyo && loopIndex % 2 == 1;
  float t = backward ? duration_ - pos : pos;
  // An ease that overshoots can make this time run backwards within a forward loop; Process copes
  // by comparing `from` and `to` itself.
  if (duration_ > 0) t = EaseAt(t, duration_) * duration_;
  Process(lastTime_, t, fire);
}

void SequenceCore::RewindChildren() {
  if (!started) return;
  // Goes from last to first so that, where several children write the same value, the earliest
  // one's start value is written last and stays.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it)
    if (it->tween && it->tween->started && it->tween->active) it->tween->GotoFull(0, false);
  lastTime_ = 0;
  atStart_ = true;
}

void SequenceCore::Process(float from, float to, bool fire) {
  std::shared_ptr<TweenCore> keep = shared_from_this();
  const bool fresh = atStart_;
  atStart_ = false;
  lastTime_ = to;
  if (to >= from) {
    // Index loop: a callback may not add steps (the sequence has started), so the list is stable.
    for (size_t n = 0; n < items_.size(); ++n) {
      Item& i = items_[n];
      if (!i.tween) {
        // The window leaves out `from` and includes `to`, so a callback at 1 runs on the step from
        // 0.9 to 1 and not again on the step from 1 to 1.1. Only a fresh pass includes `from`, or
        // a callback at time 0 would never run.
        if (fire && i.callback && (i.start > from || (fresh && i.start >= from)) && i.start <= to) {
          i.callback();
          if (!active) return;
        }
        continue;
      }
      const float end = i.start + i.length;
      if (to < i.start) continue;
      TweenCore& c = *i.tween;
      if (from >= end && c.started && c.fullPosition >= i.length && !fresh) continue;
      if (!c.active) continue;
      // A step that jumps past the whole child still lands it on its end: with start 1, length 2
      // and `to` 5, the child goes to min(4, 2) = 2.
      c.GotoFull(std::min(to - i.start, i.length), fire);
      if (!active) return;
    }
  } else {
    // Later steps are undone first. The callback window is mirrored, including `to` but not
    // `from`, so a callback at the turning point of a yoyo does not run twice.
    for (size_t n = items_.size(); n-- > 0;) {
      Item& i = items_[n];
      if (!i.tween) {
        if (fire && i.callback && i.start >= to && i.start < from) {
          i.callback();
          if (!active) return;
        }
        continue;
      }
      const float end = i.start + i.length;
      if (from < i.start || to > end) continue;
      TweenCore& c = *i.tween;
      if (!c.started || !c.active) continue;
      c.GotoFull(std::max(to - i.start, 0.0f), false);
      if (!active) return;
    }
  }
}

}  // namespace engine
