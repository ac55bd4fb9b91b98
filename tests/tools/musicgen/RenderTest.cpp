/*
 * Renders the small test score and measures the samples: repeatability, length, peak, and where
 * each instrument sounds in frequency and time. Measure and Peak turn a buffer into a few numbers,
 * so the checks are broad thresholds and not stored recordings. The ogg tests then write rendered
 * or made-up samples, compare the bytes, and decode the result. Tests that look at single
 * instruments ask Render for its stems; the others use the mixed stereo samples.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "tests/support/TempDir.h"
#include "tests/tools/musicgen/ScoreFixture.h"
#include "tools/musicgen/OggWriter.h"
#include "tools/musicgen/Renderer.h"

namespace musicgen {
namespace {

using testing::Read;
using testing::SmallScore;

// Crude band split with one-pole filters, independent of the renderer's own filters.
struct Bands {
  double low = 0, mid = 0, high = 0, total = 0;  // mean square below ~150 Hz, 300..3000 Hz, above ~6 kHz
};
// Runs every filter side by side over one mono signal, such as a stem, and returns mean squares,
// so signals of different length can be compared.
Bands Measure(const std::vector<float>& x) {
  auto pole = [](double hz) { return 1.0 - std::exp(-2.0 * 3.14159265358979 * hz / kSampleRate); };
  const double aLow = pole(150), aMidLo = pole(300), aMidHi = pole(3000), aHigh = pole(6000);
  double lp1 = 0, lp = 0, m1 = 0, m2 = 0, h = 0;
  Bands b;
  for (float v : x) {
    lp1 += aLow * (v - lp1);
    lp += aLow * (lp1 - lp);  // two poles: a 440 Hz note barely reaches the low band
    m1 += aMidLo * (v - m1);
    m2 += aMidHi * (v - m2);
    h += aHigh * (v - h);
    b.low += lp * lp;
    b.mid += (m2 - m1) * (m2 - m1);
    b.high += (v - h) * (v - h);
    b.total += static_cast<double>(v) * v;
  }
  // At least 1, so an empty signal yields zeros and not a division by zero.
  const double n = static_cast<double>(std::max<size_t>(1, x.size()));
  b.low /= n, b.mid /= n, b.high /= n, b.total /= n;
  return b;
}

// Largest absolute sample, 0 for an empty buffer. A NaN loses the comparison in std::max and
// leaves the peak as it was.
float Peak(const std::vector<float>& x) {
  float p = 0;
  for (float v : x) p = std::max(p, std::fabs(v));
  return p;
}

TEST(Renderer, SameScoreSameSamples) {
  const std::optional<Score> s = Read(SmallScore());
  ASSERT_TRUE(s);
  const Rendering a = Renderer::Render(*s);
  const Rendering b = Renderer::Render(*s);
  // Sizes first, so a length change is reported as such and not as differing samples.
  ASSERT_EQ(a.pcm.size(), b.pcm.size());
  EXPECT_TRUE(a.pcm == b.pcm);
  // The noise follows the seed: another seed changes the drums, and only by the noise, not the timing.
  nlohmann::json doc = SmallScore();
  // The fixture's seed is 7; nothing else changes, so the length must stay equal while the samples
  // differ.
  doc["seed"] = 8;
  const Rendering c = Renderer::Render(*Read(doc));
  ASSERT_EQ(c.pcm.size(), a.pcm.size());
  EXPECT_FALSE(c.pcm == a.pcm);
}

TEST(Renderer, LengthIsTheBarsPlusTheTail) {
  const std::optional<Score> s = Read(SmallScore());
  ASSERT_TRUE(s);
  // 4 bars of 4 beats at 120 BPM plus 0.5 s.
  EXPECT_EQ(Renderer::FrameCount(*s), static_cast<int64_t>(8.5 * kSampleRate));
  EXPECT_EQ(Renderer::Render(*s).Frames(), Renderer::FrameCount(*s));
}

TEST(Renderer, MixStaysUnderTheCeilingEvenWhenPushed) {
  nlohmann::json doc = SmallScore();
  // Far more gain than the fixture uses, so that the limit on the mix has to do real work.
  doc["mix"]["loudness"] = 4.0;
  doc["instruments"]["bass"]["volume"] = 2.0;
  doc["instruments"]["drums"]["volume"] = 2.0;
  const Rendering r = Renderer::Render(*Read(doc));
  EXPECT_LE(Peak(r.pcm), Renderer::kPeak);
  EXPECT_GT(Peak(r.pcm), 0.8f);  // normalised up to the ceiling, not left quiet
  // Needed besides the peak check, because Peak passes over NaN.
  for (float v : r.pcm) ASSERT_TRUE(std::isfinite(v));
}

TEST(Renderer, EachInstrumentSoundsInItsBand) {
  // The second argument asks for the stems, one buffer per instrument.
  const Rendering r = Renderer::Render(*Read(SmallScore()), true);
  const Bands drums = Measure(r.stems[static_cast<int>(Stem::Drums)]);
  const Bands bass = Measure(r.stems[static_cast<int>(Stem::Bass)]);
  const Bands lead = Measure(r.stems[static_cast<int>(Stem::Lead)]);
  const Bands pad = Measure(r.stems[static_cast<int>(Stem::Pad)]);
  const Bands arp = Measure(r.stems[static_cast<int>(Stem::Arp)]);
  // Guards the ratios below, which would mean little for a nearly silent stem; a mean square of
  // 1e-4 is an RMS of 0.01.
  for (const Bands* b : {&drums, &bass, &lead, &pad, &arp}) EXPECT_GT(b->total, 1e-4);
  // Kick underneath, hats on top.
  EXPECT_GT(drums.low, 0.2 * drums.total);
  EXPECT_GT(drums.high, 0.01 * drums.total);
  EXPECT_GT(bass.low, 0.3 * bass.total);
  EXPECT_GT(bass.low, 2 * bass.mid);
  EXPECT_LT(bass.high, 0.01 * bass.total);
  // The theme runs from A4 at 440 Hz to E5 at about 659 Hz, inside the middle band, so little may
  // leak below 150 Hz.
  EXPECT_GT(lead.mid, 0.4 * lead.total);
  EXPECT_LT(lead.low, 0.05 * lead.total);
}

TEST(Renderer, InstrumentsPlayOnlyWhereWritten) {
  const Rendering r = Renderer::Render(*Read(SmallScore()), true);
  // The lead and arp only play in the second section (from 4 s); the drums from the first frame.
  const auto rms = [](const std::vector<float>& x, double from, double to) {
    double e = 0;
    const size_t a = static_cast<size_t>(from * kSampleRate), b = static_cast<size_t>(to * kSampleRate);
    for (size_t i = a; i < b; ++i) e += static_cast<double>(x[i]) * x[i];
    return std::sqrt(e / static_cast<double>(b - a));
  };
  const auto& lead = r.stems[static_cast<int>(Stem::Lead)];
  const auto& drums = r.stems[static_cast<int>(Stem::Drums)];
  // Exactly zero, not merely quiet: nothing may be written to the stem before the chorus at beat
  // 8, which is 4 s.
  EXPECT_EQ(rms(lead, 0.0, 3.99), 0.0);
  EXPECT_GT(rms(lead, 4.0, 8.0), 0.01);
  EXPECT_EQ(rms(r.stems[static_cast<int>(Stem::Arp)], 0.0, 3.99), 0.0);
  EXPECT_GT(rms(drums, 0.0, 0.05), 0.05);
  // The kick lands on the beat: the 10 ms after beat 2 are much louder than the 10 ms before it.
  EXPECT_GT(rms(drums, 0.5, 0.51), 4 * rms(drums, 0.49, 0.5));
}

TEST(OggWriter, WritesTheSameBytesTwiceAndDecodesUnclipped) {
  const Rendering r = Renderer::Render(*Read(SmallScore()));
  const test_support::TempDir dir("musicgen-ogg");
  const std::string a = dir.File("a.ogg"), b = dir.File("b.ogg");
  ASSERT_TRUE(OggWriter::Write(a, r.pcm, kSampleRate));
  ASSERT_TRUE(OggWriter::Write(b, r.pcm, kSampleRate));
  auto bytes = [](const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  // Ogg pages carry a stream serial number, so equal bytes also require that number to be the same
  // for both files.
  EXPECT_EQ(bytes(a), bytes(b));

  SF_INFO info{};
  SNDFILE* f = sf_open(a.c_str(), SFM_READ, &info);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(info.channels, 2);
  EXPECT_EQ(info.samplerate, kSampleRate);
  // Encoding may not pad or trim the music, or it would drift from the length in the beat map.
  EXPECT_EQ(info.frames, r.Frames());
  std::vector<float> decoded(static_cast<size_t>(info.frames) * 2);
  EXPECT_EQ(sf_readf_float(f, decoded.data(), info.frames), info.frames);
  sf_close(f);
  // Lossy coding can overshoot the peaks of its input, so the ceiling is checked again on the
  // decoded samples.
  EXPECT_LT(Peak(decoded), 1.0f);
  std::filesystem::remove(a);
  std::filesystem::remove(b);
}

TEST(OggWriter, RefusesAnUnwritablePath) {
  // Must exist before the call, so that the message is logged while the capture is active.
  engine::LogCapture cap;
  EXPECT_FALSE(OggWriter::Write("/nonexistent/dir/x.ogg", std::vector<float>(200, 0.0f), kSampleRate));
  EXPECT_TRUE(cap.ContainsSubstring("[musicgen] /nonexistent/dir/x.ogg: cannot be written"));
}

TEST(OggWriter, FixSerialRefusesBytesThatAreNoOgg) {
  // An Ogg page starts with the letters OggS. These eight bytes start otherwise, and the empty
  // buffer below has no first byte to look at.
  std::vector<unsigned char> junk = {'R', 'I', 'F', 'F', 0, 0, 0, 0};
  EXPECT_FALSE(OggWriter::FixSerial(junk));
  std::vector<unsigned char> empty;
  EXPECT_FALSE(OggWriter::FixSerial(empty));
}

}  // namespace
}  // namespace musicgen
