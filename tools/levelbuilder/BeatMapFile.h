#pragma once
// The beat map written by musicgen, as the level builder reads it: sections, intended turns and
// beats, all in seconds of music time.
#include <optional>
#include <string>
#include <vector>

namespace levelbuilder {

struct BeatMapFile {
  struct Section {
    std::string name;
    double start = 0;
    double end = 0;
  };
  struct Turn {
    double time = 0;
    double beat = 0;
  };
  std::string name;
  double tempo = 0;
  double beatLength = 0;
  double musicLength = 0;
  std::vector<Section> sections;
  std::vector<Turn> turns;
  std::vector<double> beats;

  // None, with `error` naming `label` and the place, when the text is not a usable beat map.
  static std::optional<BeatMapFile> Parse(const std::string& text, const std::string& label, std::string& error);
  static std::optional<BeatMapFile> Read(const std::string& path, std::string& error);
};

}  // namespace levelbuilder
