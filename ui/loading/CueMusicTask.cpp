/*
 * Waits for the audio player's load operation and then judges success by whether it holds a clip;
 * without a player the task fails.
 */
#include "ui/loading/CueMusicTask.h"

#include "music/AudioPlayer.h"

namespace Veltor::NewUI {

engine::Routine CueMusicTask::Execute() {
  wasSuccessful_ = false;
  std::shared_ptr<AudioPlayer::AudioLoadOperation> operation;
  if (AudioPlayer* player = AudioPlayer::Instance()) operation = player->CueMusic(_clipName, 0.3f);
  if (operation) co_await operation;
  wasSuccessful_ = operation && operation->Clip() != nullptr;
}

}  // namespace Veltor::NewUI
