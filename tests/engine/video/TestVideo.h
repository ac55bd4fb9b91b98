/*
 * Encodes a short clip in one pass: container and encoder are set up, the header is written,
 * frames are filled, sent and drained into the file, and a null frame flushes what the encoder
 * still holds before the trailer. One ok flag carries success through the stages, so a failed step
 * skips the later ones and falls through to the shared cleanup. GreyOfFrame computes the value to
 * compare a decoded picture with.
 */
#pragma once
// Writes small test videos with FFmpeg's encoder: lossless FFV1 in Matroska, frame i a flat grey of
// luma 16 + 20 * i (so the decoded grey tells which frame is on show).
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace video_test {

// The grey (0..255) a decoded frame i shows, from video-range luma.
inline float GreyOfFrame(int i) {
  // Video-range luma runs from 16 to 235, which is 219 steps, so the offset of 16 drops out: frame
  // 2 has luma 56 and shows 40 * 255 / 219, about 46.6.
  return (20.0f * static_cast<float>(i)) * 255.0f / 219.0f;
}

inline bool WriteTestVideo(const std::string& path, int frames, int fps, int width = 32, int height = 24) {
  AVFormatContext* fmt = nullptr;
  if (avformat_alloc_output_context2(&fmt, nullptr, "matroska", path.c_str()) < 0) return false;
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_FFV1);
  AVStream* st = codec ? avformat_new_stream(fmt, nullptr) : nullptr;
  AVCodecContext* enc = codec ? avcodec_alloc_context3(codec) : nullptr;
  bool ok = st && enc;
  if (ok) {
    enc->width = width;
    enc->height = height;
    enc->pix_fmt = AV_PIX_FMT_YUV444P;
    enc->time_base = AVRational{1, fps};
    enc->framerate = AVRational{fps, 1};
    // The flag must be set before avcodec_open2, because the encoder then puts its setup data in
    // the context, from where it is copied to the stream.
    if (fmt->oformat->flags & AVFMT_GLOBALHEADER) enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    ok = avcodec_open2(enc, codec, nullptr) >= 0 && avcodec_parameters_from_context(st->codecpar, enc) >= 0;
  }
  if (ok) {
    st->time_base = enc->time_base;
    st->avg_frame_rate = enc->framerate;
    ok = avio_open(&fmt->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0 && avformat_write_header(fmt, nullptr) >= 0;
  }
  AVFrame* frame = av_frame_alloc();
  AVPacket* packet = av_packet_alloc();
  auto drain = [&] {
    // Stops both when the encoder wants more input and when it is fully flushed, so one lambda
    // serves both uses.
    while (avcodec_receive_packet(enc, packet) == 0) {
      // Packet times count in 1/fps, while avformat_write_header may have changed the stream's
      // time base. In milliseconds at 10 fps, pts 3 becomes 300.
      av_packet_rescale_ts(packet, enc->time_base, st->time_base);
      packet->stream_index = st->index;
      av_interleaved_write_frame(fmt, packet);
    }
  };
  if (ok) {
    frame->format = enc->pix_fmt;
    frame->width = width;
    frame->height = height;
    ok = av_frame_get_buffer(frame, 0) >= 0;
  }
  for (int i = 0; ok && i < frames; ++i) {
    // The encoder may still hold a reference to the last picture's buffer, and writing into it
    // would change that picture.
    ok = av_frame_make_writable(frame) >= 0;
    for (int y = 0; ok && y < height; ++y)
      for (int x = 0; x < width; ++x) {
        // Ten frames reach luma 196; frame 12 would need 256, which does not fit the byte.
        frame->data[0][y * frame->linesize[0] + x] = static_cast<uint8_t>(16 + 20 * i);
        frame->data[1][y * frame->linesize[1] + x] = 128;
        frame->data[2][y * frame->linesize[2] + x] = 128;
      }
    frame->pts = i;
    ok = ok && avcodec_send_frame(enc, frame) >= 0;
    drain();
  }
  if (ok) {
    avcodec_send_frame(enc, nullptr);
    drain();
    av_write_trailer(fmt);
  }
  av_packet_free(&packet);
  av_frame_free(&frame);
  avcodec_free_context(&enc);
  if (fmt && fmt->pb) avio_closep(&fmt->pb);
  avformat_free_context(fmt);
  return ok;
}

}  // namespace video_test
