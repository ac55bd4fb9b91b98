#pragma once
// Feeds a voice from a stream through a queue of small device buffers, so a long clip is never
// held whole: only what the voice will play next is decoded. Positions count clip frames from the
// start of the clip; a looping stream wraps at the clip's end.
#include <AL/al.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "AudioStream.h"

namespace engine {

class StreamingVoice {
 public:
  // Frames per device buffer.
  static constexpr int64_t kBufferFrames = 4096;

  explicit StreamingVoice(std::unique_ptr<AudioStream> stream);
  ~StreamingVoice();  // the voice must be detached first
  StreamingVoice(const StreamingVoice&) = delete;
  StreamingVoice& operator=(const StreamingVoice&) = delete;

  // Stops `voice`, empties its queue and queues `aheadFrames` from `frame` on (not playing yet).
  void Restart(ALuint voice, int64_t frame, bool loop, int64_t aheadFrames);
  // Takes back played buffers and queues more until `aheadFrames` wait beyond the play position;
  // decodes at most `maxBuffers` (0: as many as it takes).
  void Fill(ALuint voice, int64_t aheadFrames, int maxBuffers = 0);
  // Stops `voice` and takes every buffer back.
  void Detach(ALuint voice);
  // Whether the voice must restart (at its position) for the change: a loop turned off with the
  // clip's start already queued after its end.
  bool SetLoop(bool loop);

  // Where the voice plays, in clip frames.
  int64_t Position(ALuint voice) const;
  // The clip time of an offset into the queue as the voice reports it (seconds).
  double ClipSeconds(double queueSeconds) const;
  // Nothing more will be queued: the clip ended (or could not be read further).
  bool Exhausted() const { return ended_; }

 private:
  struct Queued;
  void Reclaim(ALuint voice);
  // A played or dropped buffer goes back to the spares it can serve again.
  void GiveBack(const Queued& q);
  // The clip frame just past what is queued.
  int64_t QueueEnd() const;
  // Decodes the next buffer's worth into `buffer`; false when nothing was left.
  bool Decode(ALuint buffer);

  std::unique_ptr<AudioStream> stream_;
  bool loop_ = false;
  bool ended_ = false;
  int64_t readFrame_ = 0;  // the clip frame the next decode starts at
  int64_t queuedFrames_ = 0;
  // A buffer holds one stretch of the clip: a wrap starts a new buffer.
  struct Queued {
    ALuint buffer;
    int64_t clipStart;
    int64_t frames;
  };
  std::deque<Queued> queued_;
  std::vector<ALuint> spare_;
  // Spare buffers that already hold silence of a whole buffer's length (silent streams only).
  std::vector<ALuint> silentSpare_;
  std::vector<int16_t> scratch_;
};

}  // namespace engine
