/*
 * Decodes one video stream of a file with FFmpeg and hands out each picture as tightly packed
 * RGBA, bottom row first. Open builds a State and moves it into s_ only at the end, so an early
 * return leaves the decoder closed; with s_ null the getters return 0 and NextFrame and Rewind
 * return false. NextFrame pulls frames from the codec, feeding it packets when it asks for more,
 * and Rewind seeks back and resets the state kept between frames. Two exported C functions report
 * the interface version and create a decoder.
 */
#include "FfmpegVideoDecoder.h"

#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace engine {

struct FfmpegVideoDecoder::State {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwsContext* scaler = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  int stream = -1;
  bool flushing = false;  // the demuxer is out of packets; draining the decoder
  double timeBase = 0;
  double length = 0;
  double frameRate = 0;
  int64_t nextGuess = 0;  // frame count, for frames without a timestamp
  std::vector<uint8_t> topDown;

  // These FFmpeg calls accept null pointers, so a State abandoned halfway through Open is released
  // the same way as a complete one.
  ~State() {
    sws_freeContext(scaler);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
  }
};

namespace {

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

}  // namespace

FfmpegVideoDecoder::FfmpegVideoDecoder() = default;
FfmpegVideoDecoder::~FfmpegVideoDecoder() = default;

bool FfmpegVideoDecoder::IsOpen() const {
  return s_ != nullptr;
}
void FfmpegVideoDecoder::Close() {
  s_.reset();
}
int FfmpegVideoDecoder::Width() const {
  return s_ ? s_->codec->width : 0;
}
int FfmpegVideoDecoder::Height() const {
  return s_ ? s_->codec->height : 0;
}
double FfmpegVideoDecoder::Length() const {
  return s_ ? s_->length : 0;
}
double FfmpegVideoDecoder::FrameRate() const {
  return s_ ? s_->frameRate : 0;
}

bool FfmpegVideoDecoder::Open(const std::string& path, std::string& error) {
  Close();
  // Failures come back through `error`; FFmpeg's own console lines would only repeat them.
  av_log_set_level(AV_LOG_QUIET);
  auto s = std::make_unique<State>();
  int rc = avformat_open_input(&s->format, path.c_str(), nullptr, nullptr);
  if (rc < 0) {
    error = AvError(rc);
    return false;
  }
  if ((rc = avformat_find_stream_info(s->format, nullptr)) < 0) {
    error = AvError(rc);
    return false;
  }
  const AVCodec* decoder = nullptr;
  s->stream = av_find_best_stream(s->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (s->stream < 0 || !decoder) {
    error = "no video stream";
    return false;
  }
  AVStream* st = s->format->streams[s->stream];
  s->codec = avcodec_alloc_context3(decoder);
  if (!s->codec || avcodec_parameters_to_context(s->codec, st->codecpar) < 0 ||
      (rc = avcodec_open2(s->codec, decoder, nullptr)) < 0) {
    // rc is negative only when avcodec_open2 failed; the two earlier steps leave it untouched and
    // get the general text.
    error = rc < 0 ? AvError(rc) : "cannot set up the decoder";
    return false;
  }
  if (s->codec->width <= 0 || s->codec->height <= 0) {
    error = "the video has no picture size";
    return false;
  }
  s->packet = av_packet_alloc();
  s->frame = av_frame_alloc();
  s->timeBase = av_q2d(st->time_base);
  const AVRational rate = av_guess_frame_rate(s->format, st, nullptr);
  // The fallback of 25 also keeps the rate above zero for the division in NextFrame.
  s->frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 25.0;
  // The stream's own duration counts in its time base: 128000 units of 1/12800 s make 10 seconds.
  // The container's duration, in AV_TIME_BASE units, is used only when the stream gives none.
  if (st->duration != AV_NOPTS_VALUE && st->duration > 0)
    s->length = static_cast<double>(st->duration) * s->timeBase;
  else if (s->format->duration != AV_NOPTS_VALUE && s->format->duration > 0)
    s->length = static_cast<double>(s->format->duration) / AV_TIME_BASE;
  s_ = std::move(s);
  return true;
}

bool FfmpegVideoDecoder::NextFrame(std::vector<std::uint8_t>& rgba, double& time) {
  if (!s_) return false;
  State& s = *s_;
  for (;;) {
    // EAGAIN means the codec needs more input before it can return a picture; other errors end the
    // stream for the caller.
    int rc = avcodec_receive_frame(s.codec, s.frame);
    if (rc == 0) break;
    if (rc == AVERROR_EOF) return false;
    if (rc != AVERROR(EAGAIN)) return false;
    if (s.flushing) return false;
    // Feed the decoder the next packet of our stream (or the end of the stream).
    for (;;) {
      rc = av_read_frame(s.format, s.packet);
      if (rc < 0) {
        s.flushing = true;
        // A null packet starts draining: the codec then hands out the pictures it still holds
        // before it reports the end.
        avcodec_send_packet(s.codec, nullptr);
        break;
      }
      const bool ours = s.packet->stream_index == s.stream;
      if (ours) avcodec_send_packet(s.codec, s.packet);
      // Releases the packet's data before the next read, also for packets of other streams, which
      // are dropped.
      av_packet_unref(s.packet);
      if (ours) break;
    }
  }

  const int64_t pts = s.frame->best_effort_timestamp;
  // A timestamp of 25600 in units of 1/12800 s gives 2.0 seconds; without one, nextGuess 50 at 25
  // frames a second gives the same.
  time = pts != AV_NOPTS_VALUE ? static_cast<double>(pts) * s.timeBase : static_cast<double>(s.nextGuess) / s.frameRate;
  ++s.nextGuess;

  const int w = s.codec->width, h = s.codec->height;
  // The scaler is reused from frame to frame and rebuilt only when a size or the pixel format
  // changes.
  s.scaler =
      sws_getCachedContext(s.scaler, s.frame->width, s.frame->height, static_cast<AVPixelFormat>(s.frame->format), w, h,
                           AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!s.scaler) {
    av_frame_unref(s.frame);
    return false;
  }
  const size_t row = static_cast<size_t>(w) * 4;
  s.topDown.resize(row * h);
  uint8_t* dst[4] = {s.topDown.data(), nullptr, nullptr, nullptr};
  int dstStride[4] = {w * 4, 0, 0, 0};
  sws_scale(s.scaler, s.frame->data, s.frame->linesize, 0, s.frame->height, dst, dstStride);
  av_frame_unref(s.frame);
  rgba.resize(row * h);
  // Flips the rows: with h = 1080, source row 0 lands in row 1079.
  for (int y = 0; y < h; ++y) std::memcpy(rgba.data() + row * (h - 1 - y), s.topDown.data() + row * y, row);
  return true;
}

bool FfmpegVideoDecoder::Rewind() {
  if (!s_) return false;
  State& s = *s_;
  // If seeking in the stream fails, a second attempt seeks the file as a whole to a position no
  // later than 0.
  if (av_seek_frame(s.format, s.stream, 0, AVSEEK_FLAG_BACKWARD) < 0 &&
      avformat_seek_file(s.format, -1, INT64_MIN, 0, 0, 0) < 0)
    return false;
  // Drops pictures from the old position and ends draining; without it a codec that had reached
  // the end would keep reporting the end.
  avcodec_flush_buffers(s.codec);
  s.flushing = false;
  s.nextGuess = 0;
  return true;
}

}  // namespace engine

// The module's entry points, looked up by name by VideoDecoderModule.
extern "C" __attribute__((visibility("default"))) int LinegameVideoDecoderInterface() {
  // Compiled into the module, so it reports the interface the module was built with.
  return engine::VideoDecoder::kInterfaceVersion;
}

extern "C" __attribute__((visibility("default"))) engine::VideoDecoder* LinegameCreateVideoDecoder() {
  // Ownership passes to the caller; CreateDecoder wraps the pointer in a unique_ptr.
  return new engine::FfmpegVideoDecoder();
}
