// Writes the result page's crown sounds: a bell-like chime of one, two or three rising notes for
// one, two or three crowns.
//   crownchimes OUTPUT_FOLDER      (writes CrownGot1.ogg, CrownGot2.ogg and CrownGot3.ogg there)
// Mono 44.1 kHz Ogg Vorbis, 1.4 s each.
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/musicgen/OggWriter.h"

namespace {

constexpr int kRate = 44100;
constexpr double kSeconds = 1.4;
constexpr double kStagger = 0.12;  // between the notes of one chime
constexpr double kPi = 3.14159265358979323846;
// C6, E6, G6: a major triad that rises with each crown.
constexpr double kNotes[] = {1046.5, 1318.5, 1568.0};

std::vector<float> Render(int notes) {
  const int frames = static_cast<int>(kRate * kSeconds);
  std::vector<float> out(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double v = 0;
    for (int n = 0; n < notes; ++n) {
      const double u = t - n * kStagger;
      if (u < 0) continue;
      const double f = kNotes[n];
      // A struck bell: a soft attack, then inharmonic partials that fade at their own rates.
      const double attack = std::min(1.0, u / 0.004);
      v += attack * (0.55 * std::sin(2 * kPi * f * u) * std::exp(-u * 3.5) +
                     0.25 * std::sin(2 * kPi * f * 2.76 * u) * std::exp(-u * 6.0) +
                     0.12 * std::sin(2 * kPi * f * 5.40 * u) * std::exp(-u * 11.0));
    }
    out[static_cast<size_t>(i)] = static_cast<float>(0.45 * v);
  }
  return out;
}

bool Write(const std::string& path, int notes) {
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = 1;
  info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) {
    std::fprintf(stderr, "crownchimes: cannot write %s: %s\n", path.c_str(), sf_strerror(nullptr));
    return false;
  }
  double quality = 0.4;
  sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
  const std::vector<float> samples = Render(notes);
  const sf_count_t written = sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
  sf_close(file);
  if (written != static_cast<sf_count_t>(samples.size())) {
    std::fprintf(stderr, "crownchimes: short write to %s\n", path.c_str());
    return false;
  }
  if (!musicgen::OggWriter::FixSerialInFile(path)) {
    std::fprintf(stderr, "crownchimes: %s is not a well-formed Ogg stream\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: crownchimes OUTPUT_FOLDER\n");
    return 2;
  }
  for (int notes = 1; notes <= 3; ++notes)
    if (!Write(std::string(argv[1]) + "/CrownGot" + std::to_string(notes) + ".ogg", notes)) return 1;
  return 0;
}
