#pragma once
// The level's look over time as sequencer tracks: fog (and the sky behind it, the camera's
// background), ambient colour, the tinted materials' colours, bloom, vignette and colour grading, each holding one clip
// per stretch of the music (the level's start, then every section change) that cross-fades into the next over the next
// one's transition. It writes the timeline and the post-processing profile, and the two components that play them.
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/levelbuilder/Theme.h"

namespace levelbuilder {

class SequencerLayer {
 public:
  // From music time `start` the level takes on `section`'s mood and look, over `transition` seconds.
  struct Stretch {
    double start = 0;
    double transition = 0;
    std::string section;
  };

  // `stretches` begin with the level's start (time 0, no transition); `duration` is the timeline's.
  SequencerLayer(const Theme& theme, std::vector<Stretch> stretches, double duration);

  bool Enabled() const { return theme_.sequencer.enabled; }
  // Fog and materials are the sequencer's: section triggers must leave them alone.
  bool DrivesFogAndMaterials() const { return Enabled(); }

  std::string TimelinePath() const { return "Timelines/" + theme_.levelKey; }
  std::string ProfilePath() const { return "PostProcessing/" + theme_.levelKey; }

  // The director (not playing on awake: the line plays it) with the effect tracks bound to the volume.
  nlohmann::ordered_json DirectorComponent(int volumeObject) const;
  nlohmann::ordered_json VolumeComponent() const;
  // Resource path with its extension ("Timelines/Level1.timeline.json") to the file's text.
  std::map<std::string, std::string> Files() const;

  // The names of the timeline's tracks, in order.
  std::vector<std::string> TrackNames() const;

 private:
  struct Track {
    std::string type, name;
    nlohmann::ordered_json entry;                // the track entry's own fields
    std::vector<nlohmann::ordered_json> values;  // one behaviour per stretch
    bool bound = false;                          // to the volume
  };
  std::vector<Track> Tracks() const;
  std::string TimelineText() const;
  std::string ProfileText() const;

  const Theme& theme_;
  std::vector<Stretch> stretches_;
  double duration_;
};

}  // namespace levelbuilder
