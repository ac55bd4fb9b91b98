/*
 * Turns a score into the JSON beat map with its sections, turns and beats. Build walks the
 * sections with a running start beat and computes each time straight from its beat number, so
 * rounding never adds up along the piece. Text gives the same data as a string.
 */
#include "tools/musicgen/BeatMap.h"

#include <cmath>

#include "tools/musicgen/Renderer.h"

namespace musicgen {
namespace {

// Microseconds are finer than any frame and keep the file readable.
double Seconds(double t) {
  return std::round(t * 1e6) / 1e6;
}

}  // namespace

nlohmann::ordered_json BeatMap::Build(const Score& score) {
  using nlohmann::ordered_json;
  const double beat = score.BeatSeconds();
  const long long totalBeats = static_cast<long long>(score.TotalBars()) * score.beatsPerBar;
  auto beatTime = [&](double b) { return Seconds(b * 60.0 / score.tempo); };

  ordered_json map;
  map["name"] = score.name;
  map["tempo"] = score.tempo;
  map["timeSignature"] = {score.beatsPerBar, score.beatUnit};
  map["beatLength"] = Seconds(beat);
  map["musicLength"] = beatTime(static_cast<double>(totalBeats));
  // Taken from the rendered frames, while musicLength follows from the bars alone, so the two can
  // differ.
  map["length"] = Seconds(static_cast<double>(Renderer::FrameCount(score)) / kSampleRate);
  map["sampleRate"] = kSampleRate;

  ordered_json sections = ordered_json::array();
  ordered_json turns = ordered_json::array();
  long long startBeat = 0;
  for (const Section& s : score.sections) {
    const long long beats = static_cast<long long>(s.bars) * score.beatsPerBar;
    sections.push_back({{"name", s.name},
                        {"start", beatTime(static_cast<double>(startBeat))},
                        {"end", beatTime(static_cast<double>(startBeat + beats))},
                        {"startBeat", startBeat},
                        {"bars", s.bars}});
    // Steps are half beats, and the pattern repeats until the section ends, starting afresh in the
    // next one. In a section from beat 16, step 5 is beat 18.5. An empty pattern gives no turns
    // and must not reach the modulo.
    for (long long k = 0; k < beats * 2 && !s.turns.empty(); ++k) {
      if (!s.turns[static_cast<size_t>(k) % s.turns.size()]) continue;
      const double at = static_cast<double>(startBeat) + static_cast<double>(k) / 2.0;
      turns.push_back({{"time", beatTime(at)}, {"beat", at}});
    }
    startBeat += beats;
  }
  ordered_json beats = ordered_json::array();
  // The last entry is one beat before musicLength: 32 beats at tempo 120 end at 15.5 s, not 16.
  for (long long b = 0; b < totalBeats; ++b) beats.push_back(beatTime(static_cast<double>(b)));

  map["sections"] = std::move(sections);
  map["turns"] = std::move(turns);
  map["beats"] = std::move(beats);
  return map;
}

std::string BeatMap::Text(const Score& score) {
  return Build(score).dump(2) + "\n";
}

}  // namespace musicgen
