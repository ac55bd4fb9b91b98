// Writes the test level's music: a short, steady tone pattern that a player can tap along to.
//   tonegen OUTPUT.ogg
// Ten seconds at 120 beats per minute, mono 44.1 kHz Ogg Vorbis: a soft drone with a bright blip on
// every beat and a higher one on every bar.
#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/musicgen/OggWriter.h"

namespace {

constexpr int kRate = 44100;
constexpr double kSeconds = 10.0;
constexpr double kBeat = 0.5;
constexpr double kPi = 3.14159265358979323846;

std::vector<float> Render() {
  const int frames = static_cast<int>(kRate * kSeconds);
  std::vector<float> out(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const int beat = static_cast<int>(t / kBeat);
    const double inBeat = t - beat * kBeat;
    const double pitch = beat % 4 == 0 ? 880.0 : 660.0;
    const double blip = inBeat < 0.12 ? std::sin(2 * kPi * pitch * t) * std::exp(-inBeat * 30.0) : 0.0;
    const double drone = 0.15 * std::sin(2 * kPi * 110.0 * t);
    out[static_cast<size_t>(i)] = static_cast<float>(0.6 * blip + drone);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tonegen OUTPUT.ogg\n");
    return 2;
  }
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = 1;
  info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  SNDFILE* file = sf_open(argv[1], SFM_WRITE, &info);
  if (!file) {
    std::fprintf(stderr, "tonegen: cannot write %s: %s\n", argv[1], sf_strerror(nullptr));
    return 1;
  }
  double quality = 0.4;
  sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
  const std::vector<float> samples = Render();
  const sf_count_t written = sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
  sf_close(file);
  if (written != static_cast<sf_count_t>(samples.size())) {
    std::fprintf(stderr, "tonegen: short write to %s\n", argv[1]);
    return 1;
  }
  if (!musicgen::OggWriter::FixSerialInFile(argv[1])) {
    std::fprintf(stderr, "tonegen: %s is not a well-formed Ogg stream\n", argv[1]);
    return 1;
  }
  return 0;
}
