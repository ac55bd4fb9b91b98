#pragma once
// Reads the level's lyrics document when the level starts and shows its segments in step with an
// audio source's playback time: one display per segment from its start to its end time; on the
// line's death every display fades out and no new segment starts.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/RectTransform.h"
#include "presentation/lyrics/LyricDataRoot.h"
#include "presentation/lyrics/LyricSegmentController.h"

namespace Veltor {
class MainLine;
}

class LyricManager : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioSource> audioSource;
  std::shared_ptr<engine::TextAsset> lyricFile;
  std::shared_ptr<engine::Template> lyricSegmentTemplate;
  engine::Ref<engine::RectTransform> lyricContainer;
  std::string specialFontName = "YourSpecialFont-SDF";
  bool boldSpecialCharacters = true;

  LyricDataRoot allLyrics;
  int currentSegmentIndex = 0;
  std::vector<engine::Ref<LyricSegmentController>> activeSegments;
  bool lyricsLoaded = false;
  bool isLyricSystemActive = true;

  // False when the text is not a well-formed document (or is refused); the segments are then empty.
  bool ParseXmlLyrics(const std::string& xmlContent);
  static float ParseTimeSpan(const std::string& timeString);
  LyricSegmentController* CreateSegment(const LyricSegmentData& data);
  void TryFindAudioSource();
  void StopAndFadeOut();
  void ForceRefreshLyrics();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void Reflect(engine::TypeBuilder<LyricManager>& t);

 private:
  std::string DocumentLabel() const;

  engine::Ref<Veltor::MainLine> line_;
};
