#pragma once
// The audio device and the module's place in the frame.
//
// Two backends share one OpenAL mixer: the live device plays through the sound card; the offline
// device (an OpenAL Soft loopback device) has no card and mixes only when the frame asks. The
// offline device renders at the very start of each frame (the input phase, before any system or
// component reads a position), exactly the frame's real duration in samples, with the fraction
// of a sample carried to the next frame. So after RunFrame(dt) every playing source has advanced
// by dt of samples, and what Update reads is the position at the end of that frame's audio.
// When no sound device can be opened, one warning is logged and the offline device takes over.
#include <string>

namespace engine {

enum class AudioBackendKind { Live, Offline, Auto };

struct AudioSettings {
  // Auto: offline when the application runs headless, else the live device.
  AudioBackendKind backend = AudioBackendKind::Auto;
  // The live device to open; empty for the system's default.
  std::string liveDevice;
  int offlineFrequency = 44100;
  // False where nothing listens to the offline mix (headless game runs): files are not decoded, and
  // their voices play silence of the clip's length, so lengths and positions stay what they are.
  bool offlineSamples = true;
  // The offline device's clock against the system clock, to rehearse a real card: `offlineDrift`
  // 0.005 mixes 0.5 % more samples per real second (negative: fewer); a positive
  // `offlinePositionStep` reports play positions in whole steps of that many seconds, counted from
  // where the voice started or was put, as a mixer that updates them once per block.
  double offlineDrift = 0;
  double offlinePositionStep = 0;
};

class Audio {
 public:
  // Opens the device, registers the AudioClip asset type and joins the frame. Installing again
  // with the same backend does nothing; with another one it reopens the device.
  static void Install(AudioBackendKind backend = AudioBackendKind::Auto);
  static void Install(const AudioSettings& settings);
  // Closes the device: sources stop and clips release their device buffers (tests, shutdown).
  static void Shutdown();
  // Changes the offline device's clock (see AudioSettings) without reopening it.
  static void SetOfflineClock(double drift, double positionStep);
  static bool IsInstalled();

  // The backend in use: Live or Offline once installed.
  static AudioBackendKind Backend();
  static bool IsOffline();
  static int OutputFrequency();
  // The device clock in seconds: samples mixed so far on the offline device, time since the
  // device opened on the live one. Scheduled plays use it.
  static double DspTime();
  // The loudest output sample of the last offline render (0 when silent or live).
  static float OfflinePeak();
};

}  // namespace engine
