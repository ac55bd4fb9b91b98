#pragma once
// The beat map written by musicgen, as the level builder reads it: sections, intended turns and
// beats, all in seconds of music time. Read with the scenes' reflection: the Reflect lists are the
// format (tools/musicgen/FORMAT.md describes what musicgen writes).
#include <optional>
#include <string>
#include <vector>

#include "engine/data/TypeBuilder.h"

namespace levelbuilder {

struct BeatMapFile {
  struct Section {
    std::string name;
    double start = 0;
    double end = 0;
    int startBeat = 0;
    int bars = 0;
    static void Reflect(engine::TypeBuilder<Section>& t) {
      t.Field("name", &Section::name, engine::Required())
          .Field("start", &Section::start, engine::Required())
          .Field("end", &Section::end, engine::Required())
          .Field("startBeat", &Section::startBeat)
          .Field("bars", &Section::bars);
    }
  };
  struct Turn {
    double time = 0;
    double beat = 0;
    static void Reflect(engine::TypeBuilder<Turn>& t) {
      t.Field("time", &Turn::time, engine::Required()).Field("beat", &Turn::beat);
    }
  };
  std::string name;
  double tempo = 0;
  std::vector<int> timeSignature;  // [beats per bar, beat unit]
  double beatLength = 0;
  double musicLength = 0;
  double length = 0;
  int sampleRate = 0;
  std::vector<Section> sections;
  std::vector<Turn> turns;
  std::vector<double> beats;

  static void Reflect(engine::TypeBuilder<BeatMapFile>& t) {
    t.Field("name", &BeatMapFile::name)
        .Field("tempo", &BeatMapFile::tempo, engine::Required())
        .Field("timeSignature", &BeatMapFile::timeSignature)
        .Field("beatLength", &BeatMapFile::beatLength, engine::Required())
        .Field("musicLength", &BeatMapFile::musicLength, engine::Required())
        .Field("length", &BeatMapFile::length)
        .Field("sampleRate", &BeatMapFile::sampleRate)
        .Field("sections", &BeatMapFile::sections, engine::Required())
        .Field("turns", &BeatMapFile::turns, engine::Required())
        .Field("beats", &BeatMapFile::beats, engine::Required());
  }

  // None, with `error` naming `label` and the place, when the text is not a usable beat map.
  static std::optional<BeatMapFile> Parse(const std::string& text, const std::string& label, std::string& error);
  static std::optional<BeatMapFile> Read(const std::string& path, std::string& error);
};

}  // namespace levelbuilder
