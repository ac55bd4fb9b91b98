/*
 * Keeps an OpenAL source supplied with short buffers decoded from an AudioStream. Restart empties
 * the queue and seeks; repeated Fill calls then take back played buffers, decode into spare ones
 * and queue them. queued_ mirrors the device queue in order and remembers which clip frames each
 * buffer holds, which is how Position and ClipSeconds turn a queue offset into a place in the
 * clip. Buffers move between queued_ and the spare lists and are deleted in the destructor.
 */
#include "StreamingVoice.h"

#include <AL/alc.h>

#include <algorithm>
#include <cmath>

namespace engine {

StreamingVoice::StreamingVoice(std::unique_ptr<AudioStream> stream) : stream_(std::move(stream)) {}

StreamingVoice::~StreamingVoice() {
  // Without a context the device is gone, and its buffers with it.
  if (alcGetCurrentContext() == nullptr) return;
  // OpenAL refuses to delete a buffer that is still attached to a source, which is why the voice
  // has to be detached before this.
  for (const Queued& q : queued_) alDeleteBuffers(1, &q.buffer);
  if (!spare_.empty()) alDeleteBuffers(static_cast<ALsizei>(spare_.size()), spare_.data());
  if (!silentSpare_.empty()) alDeleteBuffers(static_cast<ALsizei>(silentSpare_.size()), silentSpare_.data());
}

void StreamingVoice::Detach(ALuint voice) {
  if (voice != 0) {
    // The stop must come first: OpenAL rejects a buffer change on a playing source. Setting buffer
    // 0 then releases the whole queue at once.
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, 0);
  }
  for (const Queued& q : queued_) GiveBack(q);
  queued_.clear();
  queuedFrames_ = 0;
}

bool StreamingVoice::SetLoop(bool loop) {
  if (loop == loop_) return false;
  loop_ = loop;
  if (loop) {
    // The end may have been read already: reading goes on from the start.
    if (stream_->Frames() > 0 && readFrame_ >= stream_->Frames()) ended_ = false;
    return false;
  }
  for (size_t i = 1; i < queued_.size(); ++i)
    if (queued_[i].clipStart < queued_[i - 1].clipStart) return true;
  return false;
}

void StreamingVoice::Restart(ALuint voice, int64_t frame, bool loop, int64_t aheadFrames) {
  Detach(voice);
  loop_ = loop;
  const int64_t length = stream_->Frames();
  // A frame at or past the length becomes the length, where Fill wraps to 0 if looping and ends
  // otherwise.
  readFrame_ = std::clamp<int64_t>(frame, 0, std::max<int64_t>(length, 0));
  // A failed seek marks the stream ended, so the Fill below queues nothing.
  ended_ = !stream_->Seek(readFrame_);
  Fill(voice, aheadFrames);
}

void StreamingVoice::Reclaim(ALuint voice) {
  ALint processed = 0;
  alGetSourcei(voice, AL_BUFFERS_PROCESSED, &processed);
  while (processed-- > 0 && !queued_.empty()) {
    Queued q = queued_.front();
    ALuint buffer = q.buffer;
    // OpenAL hands buffers back oldest first, so the one unqueued is the front of queued_.
    alSourceUnqueueBuffers(voice, 1, &buffer);
    queued_.pop_front();
    queuedFrames_ -= q.frames;
    GiveBack(q);
  }
}

void StreamingVoice::GiveBack(const Queued& q) {
  const bool wholeSilence = stream_->Silent() && q.frames == kBufferFrames;
  (wholeSilence ? silentSpare_ : spare_).push_back(q.buffer);
}

int64_t StreamingVoice::QueueEnd() const {
  return queued_.empty() ? readFrame_ : queued_.back().clipStart + queued_.back().frames;
}

bool StreamingVoice::Decode(ALuint buffer) {
  const int channels = stream_->Channels();
  const int64_t length = stream_->Frames();
  int64_t want = kBufferFrames;
  // Stops at the clip's end so that no buffer spans a wrap: with 10000 frames and readFrame_ at
  // 8192, 1808 are wanted. A length of 0 counts as unknown and asks for a full buffer.
  if (length > 0) want = std::min(want, length - readFrame_);
  int64_t got = 0;
  if (want > 0) {
    scratch_.resize(static_cast<size_t>(kBufferFrames * channels));
    got = stream_->Read(scratch_.data(), want);
  }
  if (got <= 0) return false;
  alBufferData(buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, scratch_.data(),
               static_cast<ALsizei>(got * channels * static_cast<int64_t>(sizeof(int16_t))), stream_->Frequency());
  queued_.push_back({buffer, readFrame_, got});
  queuedFrames_ += got;
  readFrame_ += got;
  return true;
}

void StreamingVoice::Fill(ALuint voice, int64_t aheadFrames, int maxBuffers) {
  if (voice == 0) return;
  // Must run before the offset is read: OpenAL counts the offset from the first buffer still
  // queued, and queuedFrames_ has to cover the same buffers.
  Reclaim(voice);
  ALint offset = 0;
  alGetSourcei(voice, AL_SAMPLE_OFFSET, &offset);
  int decoded = 0;
  // With 8192 frames queued, an offset of 1000 and 8000 wanted ahead, 7192 remain, so one more
  // buffer is queued.
  while (!ended_ && queuedFrames_ - offset < aheadFrames && (maxBuffers <= 0 || decoded < maxBuffers)) {
    const int64_t length = stream_->Frames();
    if (length > 0 && readFrame_ >= length) {
      if (!loop_ || !stream_->Seek(0)) {
        ended_ = true;
        break;
      }
      readFrame_ = 0;
    }
    ALuint buffer = 0;
    // Silence of a whole buffer needs no new samples: a buffer that held it before is queued again.
    const bool wholeSilence = stream_->Silent() && (length <= 0 || length - readFrame_ >= kBufferFrames);
    if (wholeSilence && !silentSpare_.empty()) {
      buffer = silentSpare_.back();
      silentSpare_.pop_back();
      queued_.push_back({buffer, readFrame_, kBufferFrames});
      queuedFrames_ += kBufferFrames;
      readFrame_ += kBufferFrames;
      // No Read moved the stream here, so its own position is brought level with readFrame_.
      stream_->Seek(readFrame_);
    } else {
      if (!spare_.empty()) {
        buffer = spare_.back();
        spare_.pop_back();
      } else {
        alGenBuffers(1, &buffer);
      }
      // Reused silence does not count towards maxBuffers, since it costs no decoding.
      ++decoded;
      if (!Decode(buffer)) {
        spare_.push_back(buffer);
        // A file that ends before its header said: its end is where the data stops.
        if (loop_ && readFrame_ > 0 && stream_->Seek(0)) {
          readFrame_ = 0;
          continue;
        }
        // Also reached when a rewound stream still yields nothing: readFrame_ is 0 by then, so the
        // retry above cannot spin forever.
        ended_ = true;
        break;
      }
    }
    alSourceQueueBuffers(voice, 1, &buffer);
  }
}

// Walks the queue, taking off each buffer's frames. With 1808 frames from 8192 and then 4096 from
// 0, an offset of 2000 leaves 192 in the second buffer: clip frame 192. An offset past the queue
// gives its end.
int64_t StreamingVoice::Position(ALuint voice) const {
  ALint offset = 0;
  if (voice != 0) alGetSourcei(voice, AL_SAMPLE_OFFSET, &offset);
  int64_t rest = offset;
  for (const Queued& q : queued_) {
    if (rest < q.frames) return q.clipStart + rest;
    rest -= q.frames;
  }
  return QueueEnd();
}

double StreamingVoice::ClipSeconds(double queueSeconds) const {
  const int rate = stream_->Frequency();
  double rest = std::max(queueSeconds, 0.0) * rate;
  for (const Queued& q : queued_) {
    if (rest < static_cast<double>(q.frames)) return (static_cast<double>(q.clipStart) + rest) / rate;
    rest -= static_cast<double>(q.frames);
  }
  return static_cast<double>(QueueEnd()) / rate;
}

}  // namespace engine
