/*
 * Runs one preload through the audio player and counts a missing player, operation or clip as
 * failure.
 */
#include "ui/loading/PreloadMusicTask.h"

#include "music/AudioPlayer.h"

namespace Veltor::NewUI {

engine::Routine PreloadMusicTask::Execute() {
  // Cleared first, so a task that runs again cannot report its earlier result while it waits.
  wasSuccessful_ = false;
  std::shared_ptr<AudioPlayer::AudioLoadOperation> operation;
  if (AudioPlayer* player = AudioPlayer::Instance()) operation = player->PreloadMusic(_clipName);
  if (operation) co_await operation;
  wasSuccessful_ = operation && operation->Clip() != nullptr;
}

}  // namespace Veltor::NewUI
