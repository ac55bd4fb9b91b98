#include "engine/audio/Audio.h"

#include "AudioDevice.h"
#include "AudioTypes.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct AudioModule {
  bool installed = false;
  AudioSettings settings;
  double lastUnscaled = 0;
  long long lastFrame = -1;
};

AudioModule& M() {
  static AudioModule m;
  return m;
}

// First thing in the frame: decodes that finished reach the device, then the offline device mixes
// this frame's samples.
void BeginAudioFrame() {
  AudioClip::PollLoads();
  // The real duration in double precision (Time keeps only a float delta), unless the previous
  // frame is unknown (first frame, or the world was reset).
  const double now = Time::UnscaledTime();
  const long long frame = Time::FrameCount();
  const double real = frame == M().lastFrame + 1 ? now - M().lastUnscaled : Time::UnscaledDeltaTime();
  M().lastUnscaled = now;
  M().lastFrame = frame;
  AudioDevice::Get().BeginFrame(real);
}

bool SameSettings(const AudioSettings& a, const AudioSettings& b) {
  return a.backend == b.backend && a.liveDevice == b.liveDevice && a.offlineFrequency == b.offlineFrequency &&
         a.offlineSamples == b.offlineSamples;
}

}  // namespace

void Audio::Install(AudioBackendKind backend) {
  AudioSettings settings;
  settings.backend = backend;
  Install(settings);
}

void Audio::Install(const AudioSettings& settings) {
  AudioModule& m = M();
  if (!m.installed) {
    Resources::RegisterType<AudioClip>(
        "AudioClip", {".ogg", ".flac", ".wav"},
        [](const std::filesystem::path& file) -> std::shared_ptr<Asset> { return AudioClip::FromFile(file); }, true);
    RegisterAudioTypes();
  }
  if (m.installed && SameSettings(m.settings, settings) && AudioDevice::Get().IsOpen()) {
    SetOfflineClock(settings.offlineDrift, settings.offlinePositionStep);
    return;
  }
  m.settings = settings;
  AudioDevice::Get().Open(settings);
  // Before the input system, so that everything in the frame sees this frame's audio.
  FrameLoop::AddSystem(FramePhase::Input, "audio", BeginAudioFrame, -1000);
  m.installed = true;
}

void Audio::Shutdown() {
  AudioDevice::Get().Close();
  FrameLoop::RemoveSystem("audio");
  M().installed = false;
}

void Audio::SetOfflineClock(double drift, double positionStep) {
  M().settings.offlineDrift = drift;
  M().settings.offlinePositionStep = positionStep;
  AudioDevice::Get().SetOfflineClock(drift, positionStep);
}

bool Audio::IsInstalled() {
  return M().installed && AudioDevice::Get().IsOpen();
}
AudioBackendKind Audio::Backend() {
  return AudioDevice::Get().Kind();
}
bool Audio::IsOffline() {
  return AudioDevice::Get().Kind() == AudioBackendKind::Offline;
}
int Audio::OutputFrequency() {
  return AudioDevice::Get().Frequency();
}
double Audio::DspTime() {
  return AudioDevice::Get().DspTime();
}
float Audio::OfflinePeak() {
  return AudioDevice::Get().LastPeak();
}

}  // namespace engine
