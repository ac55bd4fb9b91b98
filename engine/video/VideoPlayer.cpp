/*
 * Drives a decoder from game time and copies its pictures into one texture. Play calls Prepare,
 * which opens the file, creates the texture and attaches it to a material or a camera quad; Update
 * then moves time_ on, and Advance decodes until the next picture lies in the future. That early
 * picture waits in pending_ between frames, marked by hasPending_. Decoder times restart with each
 * pass through the file, so loopOffset_ is added before they are compared with time_. Stop rewinds
 * but keeps the decoder, texture and quad for the next Play.
 */
#include "engine/video/VideoPlayer.h"

#include <cstring>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoDecoderModule.h"

namespace engine {

static_assert(sizeof(Color32) == 4, "pixels are copied as RGBA bytes");

namespace {
const Logger kLog("VideoPlayer");
}

// Defined here because the header only forward-declares VideoDecoder, and unique_ptr needs the
// full type to delete it.
VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

bool VideoPlayer::IsPrepared() const {
  return decoder_ && decoder_->IsOpen();
}
int VideoPlayer::Width() const {
  return decoder_ ? decoder_->Width() : 0;
}
int VideoPlayer::Height() const {
  return decoder_ ? decoder_->Height() : 0;
}
double VideoPlayer::Length() const {
  return decoder_ ? decoder_->Length() : 0;
}

bool VideoPlayer::Prepare() {
  if (IsPrepared()) return true;
  if (failed_ && failedUrl_ == url) return false;
  // The url comes from a document: it names a file under the assets folder, nowhere else.
  std::optional<std::filesystem::path> path;
  std::string error;
  if (url.empty())
    error = "no url";
  else if (!(path = Resources::FileInsideRoot(url)))
    error = "outside the assets folder";
  else if (!decoder_ && !(decoder_ = VideoDecoderModule::Shared().CreateDecoder()))
    error = "no video decoder";
  // Either url error leaves path empty and a failed load leaves decoder_ null, so Open runs only
  // when both exist; otherwise error already holds the reason.
  if (!path || !decoder_ || !decoder_->Open(path->string(), error)) {
    // Logged once per url: playing it again stays silent until the url changes.
    kLog.Error("cannot play \"" + url + "\": " + error);
    failed_ = true;
    failedUrl_ = url;
    return false;
  }
  texture_ = std::make_shared<Texture2D>(decoder_->Width(), decoder_->Height(), url);
  texture_->wrapMode = TextureWrapMode::Clamp;
  pixels_.resize(static_cast<size_t>(decoder_->Width()) * decoder_->Height());
  Attach();
  return true;
}

void VideoPlayer::Attach() {
  if (renderMode == RenderMode::MaterialOverride) {
    if (Renderer* r = targetRenderer.Get())
      r->GetMaterial()->SetTexture(targetMaterialProperty, texture_);
    else
      kLog.Warning("no target renderer on \"" + GetGameObject()->Name() + "\"");
    return;
  }
  if (Application::IsHeadless()) return;
  Camera* cam = targetCamera ? targetCamera.Get() : Camera::Main();
  if (!cam) {
    kLog.Warning("no camera to show \"" + url + "\" on");
    return;
  }
  DestroyScreen();
  GameObject* screen = GameObject::Create("VideoScreen", cam->GetGameObject()->GetScene());
  screen->GetTransform()->SetParent(cam->GetTransform(), false);
  // Slightly past the near plane so the quad is not clipped; the constant keeps a gap even for a
  // tiny nearClipPlane.
  const float distance = cam->nearClipPlane * 1.01f + 0.001f;
  // The height of the view at that distance: a nearClipPlane of 0.3 gives distance 0.304, and a
  // fieldOfView of 60 then gives 2 * 0.304 * tan(30 degrees), about 0.351.
  const float height = 2.0f * distance * std::tan(cam->fieldOfView * 0.5f * Mathf::Deg2Rad);
  screen->GetTransform()->SetLocalPosition({0, 0, distance});
  screen->GetTransform()->SetLocalScale({height * cam->Aspect(), height, 1});
  screen->AddComponent<MeshFilter>(Mesh::Primitive(PrimitiveType::Quad));
  auto material = std::make_shared<Material>("Unlit", "VideoScreen");
  material->SetMainTexture(texture_);
  screen->AddComponent<MeshRenderer>(material);
  screen_ = screen;
}

void VideoPlayer::DestroyScreen() {
  if (screen_) Destroy(screen_.Get());
  screen_.Reset();
}

void VideoPlayer::Play() {
  if (!Prepare()) return;
  playing_ = true;
  // The first picture shows at once rather than a frame late.
  if (frame_ < 0) Advance();
}

void VideoPlayer::Pause() {
  playing_ = false;
}

void VideoPlayer::Stop() {
  playing_ = false;
  if (!IsPrepared()) return;
  decoder_->Rewind();
  // A waiting picture belongs to the old position and must not appear after the rewind.
  hasPending_ = false;
  time_ = loopOffset_ = lastFrameTime_ = 0;
  frame_ = -1;
}

void VideoPlayer::OnEnable() {
  if (playOnAwake) Play();
}

void VideoPlayer::OnDisable() {
  Stop();
}

void VideoPlayer::OnDestroy() {
  // The quad is a child of the camera, not of this object, so it has to be removed explicitly.
  DestroyScreen();
}

void VideoPlayer::Update() {
  if (!playing_) return;
  time_ += static_cast<double>(Time::DeltaTime()) * playbackSpeed;
  Advance();
}

// Needs an open decoder, which holds because playing_ is set only after Prepare succeeds.
void VideoPlayer::Advance() {
  const double frameLength = decoder_->FrameRate() > 0 ? 1.0 / decoder_->FrameRate() : 0.04;
  bool shown = false;
  // Cleared after each rewind, so a pass that yields no picture within this call ends playback
  // once its time is up, instead of rewinding without end.
  bool decodedThisPass = frame_ >= 0;
  for (;;) {
    if (!hasPending_) {
      if (decoder_->NextFrame(pending_, pendingTime_)) {
        hasPending_ = true;
        decodedThisPass = true;
      } else {
        // The last picture stays for one frame length. At 25 frames a second with a last time of
        // 9.96, the pass ends at 10, and the next pass shows its picture timed 0.04 at 10.04.
        const double end = loopOffset_ + lastFrameTime_ + frameLength;
        if (time_ + 1e-9 < end) break;  // the last picture still has time on screen
        if (!isLooping || !decodedThisPass || !decoder_->Rewind()) {
          playing_ = false;
          loopPointReached.Invoke();
          break;
        }
        loopOffset_ = end;
        decodedThisPass = false;
        continue;
      }
    }
    // The first picture is taken whatever its time. After that, at 25 frames a second and time_
    // 0.1, pictures at 0, 0.04 and 0.08 are taken and 0.12 waits; 1e-9 absorbs rounding.
    if (frame_ >= 0 && loopOffset_ + pendingTime_ > time_ + 1e-9) break;
    // Frames whose time has passed are skipped; only the newest one is uploaded.
    std::swap(pending_, pixelsBytes_);
    lastFrameTime_ = pendingTime_;
    hasPending_ = false;
    // Skipped pictures count too, so the index follows video time and not the number of uploads.
    ++frame_;
    shown = true;
  }
  if (shown) Show();
}

void VideoPlayer::Show() {
  // The smaller of the two sizes bounds the copy, so neither buffer is overrun if a picture
  // differs in size from the texture.
  std::memcpy(pixels_.data(), pixelsBytes_.data(), std::min(pixelsBytes_.size(), pixels_.size() * 4));
  texture_->SetPixels32(pixels_);
}

void VideoPlayer::Reflect(TypeBuilder<VideoPlayer>& t) {
  t.Field("url", &VideoPlayer::url)
      .Field("playOnAwake", &VideoPlayer::playOnAwake)
      .Field("isLooping", &VideoPlayer::isLooping)
      .Field("playbackSpeed", &VideoPlayer::playbackSpeed)
      .Field("renderMode", &VideoPlayer::renderMode)
      .Field("targetRenderer", &VideoPlayer::targetRenderer)
      .Field("targetMaterialProperty", &VideoPlayer::targetMaterialProperty)
      .Field("targetCamera", &VideoPlayer::targetCamera)
      .Method("Play", &VideoPlayer::Play)
      .Method("Pause", &VideoPlayer::Pause)
      .Method("Stop", &VideoPlayer::Stop);
}

}  // namespace engine
