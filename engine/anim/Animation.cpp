/*
 * Plays one clip at a time from a named list. Play picks the clip, resets the time and writes the
 * first pose; Update then advances the time and samples again each frame. Sampling wraps the time,
 * reads the values through a binding cached per clip, and writes them to the object. Awake repairs
 * the list before Start may begin the default clip.
 */
#include "engine/anim/Animation.h"

#include "ClipBinding.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
const Logger kLog("Animation");
}

Animation::Animation() = default;
Animation::~Animation() = default;

// A clip added under a name already in the list takes over that entry, keeping its place. The
// default clip stays as it was, even if it was the one replaced.
void Animation::AddClip(std::shared_ptr<AnimationClip> clip, std::string name) {
  if (!clip) {
    kLog.Error("Can't add a missing clip");
    return;
  }
  if (name.empty()) name = clip->Name();
  if (!defaultClip_) defaultClip_ = clip;
  for (auto& e : clips_)
    if (e.name == name) {
      e.clip = std::move(clip);
      return;
    }
  clips_.push_back(Entry{std::move(name), std::move(clip)});
}

std::shared_ptr<AnimationClip> Animation::GetClip(std::string_view name) const {
  for (const auto& e : clips_)
    if (e.name == name) return e.clip;
  return nullptr;
}

void Animation::SetClip(std::shared_ptr<AnimationClip> clip) {
  defaultClip_ = clip;
  // An entry already using the clip's name is left alone, so playing by that name still gives the
  // older clip, while Play() without a name gives the new default.
  if (clip && !GetClip(clip->Name())) clips_.push_back(Entry{clip->Name(), clip});
}

bool Animation::Play() {
  if (!defaultClip_) {
    kLog.Warning("Nothing to play on " + Name() + ": no default clip");
    return false;
  }
  playing_ = defaultClip_;
  playingName_ = defaultClip_->Name();
  time_ = 0;
  Sample();
  return true;
}

bool Animation::Play(std::string_view name) {
  auto clip = GetClip(name);
  if (!clip) {
    kLog.Warning("The animation state " + std::string(name) + " could not be played because it couldn't be found!");
    return false;
  }
  playing_ = clip;
  playingName_ = std::string(name);
  time_ = 0;
  Sample();
  return true;
}

void Animation::Stop() {
  playing_.reset();
  playingName_.clear();
  time_ = 0;
}

bool Animation::IsPlaying(std::string_view name) const {
  return playing_ && playingName_ == name;
}

// Bindings are found by the clip's address and made on the first sample, so later frames reuse
// them.
const ClipBinding* Animation::BindingFor(const AnimationClip& clip) {
  for (auto& [c, b] : bindings_)
    if (c == &clip) return b.get();
  bindings_.emplace_back(&clip, std::make_unique<ClipBinding>(clip, GetGameObject(), "Animation"));
  return bindings_.back().second.get();
}

void Animation::Sample() {
  if (!playing_) return;
  std::vector<ChannelValue> values;
  BindingFor(*playing_)->Sample(playing_->WrapTime(time_, wrapMode_), values);
  WriteChannels(values);
}

void Animation::Awake() {
  // A document fills the list and the default clip directly: drop empty entries, and make the
  // first clip the default when none was named, as AddClip would have.
  std::erase_if(clips_, [](const Entry& e) { return !e.clip; });
  if (!defaultClip_ && !clips_.empty()) defaultClip_ = clips_.front().clip;
  // Keeps the default clip playable by name too.
  if (defaultClip_ && !GetClip(defaultClip_->Name())) clips_.push_back(Entry{defaultClip_->Name(), defaultClip_});
}

void Animation::Start() {
  // A clip that was started before this point goes on playing.
  if (playAutomatically_ && defaultClip_ && !playing_) Play();
}

void Animation::Update() {
  if (!playing_) return;
  time_ += Time::DeltaTime();
  // WrapTime resolves Default by itself; it is resolved here as well because the test for Once
  // below needs the real mode.
  WrapMode mode = wrapMode_ == WrapMode::Default ? playing_->GetWrapMode() : wrapMode_;
  // Must come before the Stop below, which drops the clip. A time past the end is clamped for
  // Once: 2.1 s into a 2 s clip writes the pose at 2 s.
  Sample();
  // A clip played once ends on its last pose.
  if (mode == WrapMode::Once && time_ >= playing_->Length()) Stop();
}

}  // namespace engine
