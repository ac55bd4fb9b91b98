// musicgen SCORE.json --out MUSIC.ogg [--beats BEATMAP.json]
// Renders a score (FORMAT.md) to Ogg Vorbis and writes its beat map.
#include <CLI/CLI.hpp>
#include <fstream>

#include "engine/core/Log.h"
#include "tools/musicgen/BeatMap.h"
#include "tools/musicgen/OggWriter.h"
#include "tools/musicgen/Renderer.h"
#include "tools/musicgen/ScoreReader.h"

// The score is read and rendered in full before the music file is written, and the beat map comes
// last, so a refused score leaves both outputs untouched.
int main(int argc, char** argv) {
  CLI::App app{"Renders a score to Ogg Vorbis music and a beat map"};
  std::string scorePath, outPath, beatsPath;
  app.add_option("score", scorePath, "Score document (JSON)")->required();
  app.add_option("--out", outPath, "Music file to write (.ogg)")->required();
  app.add_option("--beats", beatsPath, "Beat map to write (.json)");
  CLI11_PARSE(app, argc, argv);

  const engine::Logger log("musicgen");
  const std::optional<musicgen::Score> score = musicgen::ScoreReader::ReadFile(scorePath);
  if (!score) return 1;
  const musicgen::Rendering music = musicgen::Renderer::Render(*score);
  if (!musicgen::OggWriter::Write(outPath, music.pcm, musicgen::kSampleRate)) return 1;
  // Without --beats the path stays empty and this step is skipped. The music file is complete by
  // now and stays in place if the beat map fails.
  if (!beatsPath.empty()) {
    std::ofstream out(beatsPath, std::ios::binary | std::ios::trunc);
    out << musicgen::BeatMap::Text(*score);
    // A failed open also shows up here, since writing to an unopened stream leaves it failed.
    if (!out) {
      log.Error(beatsPath + ": cannot be written");
      return 1;
    }
  }
  // Frames over frames per second gives seconds; the cast keeps the fraction.
  log.Info(fmt::format("{}: \"{}\", {:.1f} s at {} BPM written to {}", scorePath, score->name,
                       static_cast<double>(music.Frames()) / musicgen::kSampleRate, score->tempo, outPath));
  return 0;
}
