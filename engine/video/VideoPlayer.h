#pragma once
// Plays a video file in step with game time: each frame it decodes up to the current video time
// and puts the newest picture into its texture, which it shows on a renderer's material or on a
// quad filling a camera's view. Enabling the component plays (with playOnAwake); disabling stops.
// Headless runs decode the same frames but build no screen quad.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color32.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

class VideoDecoder;
template <class T>
class TypeBuilder;

class VideoPlayer final : public Behaviour {
 public:
  // MaterialOverride: the texture goes into targetRenderer's material. CameraNearPlane: a quad just
  // beyond targetCamera's near plane (the main camera when none) shows it over the whole view.
  enum class RenderMode { MaterialOverride = 0, CameraNearPlane = 1 };

  // A file path; relative paths are under the resources root.
  std::string url;
  bool playOnAwake = true;
  bool isLooping = false;
  float playbackSpeed = 1;
  RenderMode renderMode = RenderMode::MaterialOverride;
  Ref<Renderer> targetRenderer;
  std::string targetMaterialProperty = "_MainTex";
  Ref<Camera> targetCamera;
  // Once the last frame's time is over and the video does not loop.
  Event<> loopPointReached;

  VideoPlayer();
  ~VideoPlayer() override;

  // Opens the file when needed; false (logged) when it cannot be played.
  bool Prepare();
  void Play();
  void Pause();
  // Back to the start, not playing.
  void Stop();

  bool IsPrepared() const;
  bool IsPlaying() const { return playing_; }
  // Seconds of video played (counted over loops from the last start).
  double Time() const { return time_; }
  // Index of the picture on show, counted from the start over loops; -1 before the first.
  long long Frame() const { return frame_; }
  int Width() const;
  int Height() const;
  double Length() const;
  // The current picture; none before the file is open.
  const std::shared_ptr<Texture2D>& Texture() const { return texture_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  static void Reflect(TypeBuilder<VideoPlayer>& t);

 private:
  void Advance();
  void Show();
  void Attach();
  void DestroyScreen();

  std::unique_ptr<VideoDecoder> decoder_;
  std::shared_ptr<Texture2D> texture_;
  std::vector<std::uint8_t> pending_;      // decoded, waiting for its time
  std::vector<std::uint8_t> pixelsBytes_;  // the picture on show
  std::vector<Color32> pixels_;
  double pendingTime_ = 0;
  bool hasPending_ = false;
  double lastFrameTime_ = 0;
  double loopOffset_ = 0;  // video time at which the current pass through the file began
  double time_ = 0;
  long long frame_ = -1;
  bool playing_ = false;
  bool failed_ = false;
  std::string failedUrl_;
  Ref<GameObject> screen_;
};

}  // namespace engine
