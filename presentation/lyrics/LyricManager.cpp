/*
 * Shows lyric segments in step with the playback time of an audio source. Start loads the document
 * and subscribes to the line's death and reset. Update creates displays in segment order, passes
 * the time to the live ones and lets go of those that have ended. currentSegmentIndex is the next
 * segment to show: Update only moves it forward, so ForceRefreshLyrics has to work it out again
 * when the time jumps.
 */
#include "presentation/lyrics/LyricManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "gameplay/line/MainLine.h"
#include "presentation/lyrics/LyricDocumentReader.h"

namespace {

const engine::Logger kLog("LyricManager");

}  // namespace

std::string LyricManager::DocumentLabel() const {
  // Without a file path the object's name is used, so an error can still be traced to its source.
  if (lyricFile && !lyricFile->Path().empty()) return lyricFile->Path();
  return GetGameObject()->Name() + ": lyricFile";
}

// Font name and bold come from this component; the extension namespace keeps the default of the
// reader.
bool LyricManager::ParseXmlLyrics(const std::string& xmlContent) {
  LyricDocumentReader::Settings settings;
  settings.specialFontName = specialFontName;
  settings.boldSpecialCharacters = boldSpecialCharacters;
  return LyricDocumentReader::Read(xmlContent, settings, allLyrics, DocumentLabel());
}

float LyricManager::ParseTimeSpan(const std::string& timeString) {
  return LyricDocumentReader::ParseTimeSpan(timeString);
}

void LyricManager::Start() {
  if (!lyricFile) {
    kLog.ErrorF("{}: no lyrics document is assigned", DocumentLabel());
    return;
  }
  // On failure lyricsLoaded stays false, which keeps Update and ForceRefreshLyrics idle, and the
  // line is never subscribed to.
  if (!ParseXmlLyrics(lyricFile->Text())) return;
  lyricsLoaded = true;
  line_ = Veltor::MainLine::Instance();
  if (line_) {
    line_->OnDie.Add(this, &LyricManager::StopAndFadeOut);
    // A revival puts the music back to its crown before the line resets: the words follow it.
    line_->OnReset.Add(this, &LyricManager::ForceRefreshLyrics);
  }
}

void LyricManager::OnDestroy() {
  // line_ is unset when Start returned early, and then there is nothing to remove.
  if (line_) {
    line_->OnDie.Remove(this, &LyricManager::StopAndFadeOut);
    line_->OnReset.Remove(this, &LyricManager::ForceRefreshLyrics);
  }
}

void LyricManager::TryFindAudioSource() {
  audioSource = engine::FindObjectOfType<engine::AudioSource>();
  if (audioSource) engine::Log::Info("LyricManager: 自动找到音频源组件。");
}

void LyricManager::Update() {
  // The search repeats each frame until a source turns up.
  if (!audioSource) TryFindAudioSource();
  if (!audioSource) return;
  if (!lyricsLoaded) return;
  const float t = audioSource->Time();
  const auto count = static_cast<int>(allLyrics.lyricSegments.size());
  // At most one segment starts per frame, so overdue ones follow one frame apart. The index
  // advances even when no display could be made, so a failing segment is skipped instead of being
  // retried each frame.
  if (isLyricSystemActive && currentSegmentIndex < count &&
      t >= allLyrics.lyricSegments[static_cast<std::size_t>(currentSegmentIndex)].segmentStartTime) {
    CreateSegment(allLyrics.lyricSegments[static_cast<std::size_t>(currentSegmentIndex)]);
    ++currentSegmentIndex;
  }
  // Runs backwards because erasing shifts only the entries behind i, which have already been
  // visited.
  for (auto i = static_cast<std::ptrdiff_t>(activeSegments.size()) - 1; i >= 0; --i) {
    LyricSegmentController* display = activeSegments[static_cast<std::size_t>(i)].Get();
    // Someone else destroyed it: there is nothing left to drive.
    if (!display) {
      activeSegments.erase(activeSegments.begin() + i);
      continue;
    }
    if (t >= display->EndTime()) {
      // The display leaves the list at once and finishes its fade and destruction by itself.
      display->FadeOutAndDestroy();
      activeSegments.erase(activeSegments.begin() + i);
    } else {
      display->UpdateLyrics(t);
    }
  }
}

LyricSegmentController* LyricManager::CreateSegment(const LyricSegmentData& data) {
  if (data.lines.size() < 2) return nullptr;
  if (!lyricSegmentTemplate) {
    kLog.ErrorF("{}: lyricSegmentTemplate is not set", GetGameObject()->Name());
    return nullptr;
  }
  engine::Transform* parent = lyricContainer ? lyricContainer->GetTransform() : nullptr;
  engine::GameObject* copy = engine::Instantiate(*lyricSegmentTemplate, parent);
  auto* display = copy ? copy->GetComponent<LyricSegmentController>() : nullptr;
  if (!display) {
    kLog.ErrorF("{}: the segment template has no LyricSegmentController", GetGameObject()->Name());
    // Removes the useless copy, which would otherwise stay in the scene with nothing to drive it.
    if (copy) engine::Destroy(copy);
    return nullptr;
  }
  display->Initialize(data);
  activeSegments.push_back(display);
  return display;
}

void LyricManager::StopAndFadeOut() {
  // Stays off until ForceRefreshLyrics turns it on again, so Update creates nothing after a death.
  isLyricSystemActive = false;
  for (const auto& ref : activeSegments)
    if (LyricSegmentController* display = ref.Get()) display->FadeOutAndDestroy();
  activeSegments.clear();
  engine::Log::Info("LyricManager: 歌词系统已停止并清场。");
}

void LyricManager::ForceRefreshLyrics() {
  if (!lyricsLoaded || !audioSource) return;
  isLyricSystemActive = true;
  // Old displays are removed at once rather than faded, so they do not overlap the ones created
  // below. Those already fading are no longer in this list.
  for (auto i = static_cast<std::ptrdiff_t>(activeSegments.size()) - 1; i >= 0; --i)
    if (LyricSegmentController* display = activeSegments[static_cast<std::size_t>(i)].Get())
      engine::DestroyImmediate(display->GetGameObject());
  activeSegments.clear();
  const float t = audioSource->Time();
  currentSegmentIndex = 0;
  const auto count = static_cast<int>(allLyrics.lyricSegments.size());
  // With segments 1-4, 4-8 and 10-12 at t = 5, the first is over (index 1), the second is shown
  // (index 2) and the third lies ahead, so the loop stops at index 2. When all are over the index
  // equals the count and Update starts nothing. This relies on segments being ordered by time.
  for (int i = 0; i < count; ++i) {
    const LyricSegmentData& segment = allLyrics.lyricSegments[static_cast<std::size_t>(i)];
    if (segment.segmentEndTime <= t) {
      currentSegmentIndex = i + 1;
    } else if (segment.segmentStartTime <= t) {
      if (LyricSegmentController* display = CreateSegment(segment)) display->UpdateLyrics(t);
      currentSegmentIndex = i + 1;
    } else {
      currentSegmentIndex = i;
      break;
    }
  }
}

// Loaded segments, progress and active displays are left out, as they are rebuilt at run time.
void LyricManager::Reflect(engine::TypeBuilder<LyricManager>& t) {
  t.Field("audioSource", &LyricManager::audioSource)
      .Field("lyricFile", &LyricManager::lyricFile)
      .Field("lyricSegmentTemplate", &LyricManager::lyricSegmentTemplate)
      .Field("lyricContainer", &LyricManager::lyricContainer)
      .Field("specialFontName", &LyricManager::specialFontName)
      .Field("boldSpecialCharacters", &LyricManager::boldSpecialCharacters)
      .Method("ForceRefreshLyrics", &LyricManager::ForceRefreshLyrics)
      .Method("StopAndFadeOut", &LyricManager::StopAndFadeOut);
}
