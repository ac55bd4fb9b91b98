/*
 * Runs the player's line through a level: loading, start, movement, turning, tail, death and
 * revival. Awake fetches the level data and starts a routine that cues the music and only then
 * lets taps in; the first accepted tap starts the run, later ones turn the line. Update moves the
 * line, applies the turn, stretches the newest tail segment and reports leaving or touching the
 * ground, in that order. Started, Stopped, allowClick and StopAnimation decide which of these
 * steps are open. GameOver changes the last three and stores the result, and Revive hands over to
 * the latest crown.
 */
#include "gameplay/line/MainLine.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/audio/AudioListener.h"
#include "engine/audio/SongClock.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Cursor.h"
#include "engine/ui/EventSystem.h"
#include "gameplay/checkpoints/Checkpoint.h"
#include "gameplay/environment/PlayAnimator.h"
#include "gameplay/line/FormatVector.h"
#include "gameplay/line/FunctionHelperGameplay.h"
#include "gameplay/line/PlayerCubes.h"
#include "gameplay/line/WorldResetHook.h"
#include "gameplay/pages/LevelPages.h"
#include "gameplay/rig/CameraController.h"
#include "gameplay/rig/ViewDistance.h"
#include "music/AudioPlayer.h"
#include "storage/PrefKeys.h"
#include "storage/settings/LevelPostProcessing.h"

namespace Veltor {
namespace {

using Helper = NewUI::FunctionHelperGameplay;
using NewUI::GameDataStorage;

AudioPlayer* Music() {
  return AudioPlayer::Instance();
}

void SetAnimatorSpeeds(const std::vector<engine::Ref<engine::Animator>>& animators, float speed) {
  for (const auto& a : animators)
    if (a) a->SetSpeed(speed);
}

}  // namespace

// The cached line must be forgotten when the world is reset, so that Instance() searches again in
// the new one.
const WorldResetHook MainLine::resetHook_("MainLine", [] { mainLine = nullptr; });

MainLine* MainLine::Instance() {
  if (!mainLine) mainLine = engine::FindObjectOfType<MainLine>();
  return mainLine.Get();
}

// Height is left out, so a rise or drop does not lengthen the tail.
float MainLine::TailDistance() const {
  const engine::Vector3 p = GetTransform()->Position();
  const float dx = TailPosition.x - p.x;
  const float dz = TailPosition.z - p.z;
  return std::sqrt(dx * dx + dz * dz);
}

// Casts four rays from points near the collider's bottom corners, turned with the line's present
// rotation. One hit is enough to count as grounded, so the line falls only when all four miss.
// Triggers and layer 8 are left out, and the shared result buffer is used only for its hit count.
bool MainLine::Falling() {
  engine::Transform* t = GetTransform();
  const engine::Vector3 position = t->Position();
  const engine::Quaternion rotation = t->LocalRotation();
  const uint32_t mask = ~(1u << 8);
  for (GroundRay& g : groundedTestRays) {
    g.ray.origin = position + rotation * g.offset;
    if (engine::Physics::RaycastNonAlloc(g.ray, std::span<engine::RaycastHit>(groundedTestResults), groundedRayDistance,
                                         mask, engine::QueryTriggerInteraction::Ignore) > 0)
      return false;
  }
  return true;
}

void MainLine::SetSpeed(float speed) {
  PlayerSpeed = speed;
}

// Eases PlayerSpeed through a getter and setter, so Update picks up the changing value each frame.
// The callback holds a weak pointer to the tween's core, because a strong one inside its own
// callback would keep the core alive.
void MainLine::SetSpeed(float speed, float duration) {
  speedTween_ = engine::Tweens::To<float>([this] { return PlayerSpeed; }, [this](const float& v) { PlayerSpeed = v; },
                                          speed, duration)
                    .SetTarget(this);
  // Forget the handle on completion, unless a later change has replaced it meanwhile.
  speedTween_.OnComplete([this, self = std::weak_ptr<engine::TweenCore>(speedTween_.Core())] {
    if (speedTween_.Core() != self.lock()) return;
    engine::Tween done = std::move(speedTween_);
    speedTween_.Reset();
    done.Kill();
  });
}

void MainLine::Turn() {
  engine::Transform* t = GetTransform();
  const engine::Vector3 e = t->EulerAngles();
  // The limit is on the squared distance, so a difference up to about 0.00001 degrees counts as
  // equal. A heading that matches neither direction goes to direction1.
  if ((e - direction1).SqrMagnitude() < 9.9999994e-11f)
    t->SetEulerAngles(direction2);
  else
    t->SetEulerAngles(direction1);
  InstantiateTail();
  OnTurn.Invoke();
}

// Runs back to where the line was at the tap, turns there, and runs the same distance along the
// new heading. With PlayerSpeed 12 and a tap 0.01 s old that is 0.6 units back and 0.6 forward. A
// negative lateness counts as zero.
void MainLine::TurnAt(double lateSeconds) {
  const double back = PlayerSpeed * 5.0 * std::max(lateSeconds, 0.0);
  Run(-back);
  Turn();
  Run(back);
}

// Keeps the position in doubles, since adding small float steps would lose precision over a long
// run. runShown_ is what the transform reported after the last step; when it differs now,
// something else moved the line, and the sum restarts from the new place.
void MainLine::Run(double distance) {
  engine::Transform* t = GetTransform();
  const engine::Vector3 p = t->Position();
  if (p.x != runShown_.x || p.y != runShown_.y || p.z != runShown_.z) run_ = {p.x, p.y, p.z};
  const engine::Vector3 f = t->Forward();
  run_[0] += f.x * distance;
  run_[1] += f.y * distance;
  run_[2] += f.z * distance;
  t->SetPosition({static_cast<float>(run_[0]), static_cast<float>(run_[1]), static_cast<float>(run_[2])});
  runShown_ = t->Position();
}

double MainLine::TapLateness() {
  const double frame = engine::Time::UnscaledDeltaTime();
  if (engine::Input::TouchCount() == 0 || frame <= 0) return 0;
  // Timestamps are on the unscaled clock; the game clock ran this frame's share of it since.
  const double since = std::clamp(engine::Time::UnscaledTime() - engine::Input::GetTouch(0).timestamp, 0.0, frame);
  // Scales the wait by the frame's ratio of game time to real time: 0.005 s since the tap in a
  // 0.02 s frame, with a game step of 0.01 s, gives 0.0025 s.
  return since / frame * engine::Time::DeltaTime();
}

// Ends the current tail segment at the corner and begins a new one at the line's position. Relies
// on TailPosition, the fixed start of the current segment, being set by the previous call. Without
// a Tail template nothing changes.
void MainLine::InstantiateTail() {
  if (!Tail) return;
  engine::Transform* t = GetTransform();
  const engine::Vector3 p = t->Position();
  const engine::Quaternion q = engine::Quaternion::Euler(t->LocalEulerAngles());
  // The new segment is made first: its local z scale is the template's, which sets the mitre.
  engine::GameObject* next =
      engine::Instantiate(*Tail, p, t->Rotation(), TailParent ? TailParent->GetTransform() : nullptr);
  float h = next ? next->GetTransform()->LocalScale().z * 0.5f : 0.0f;

  if (LastTail) {
    engine::Transform* last = LastTail->GetTransform();
    const engine::Quaternion q2 = engine::Quaternion::Euler(last->LocalEulerAngles());
    const float theta = engine::Quaternion::Angle(q, q2);
    // The old segment is lengthened by h so the outer corner is filled: for a template z scale of
    // 1, a 90 degree turn gives k = tan 45 = 1 and h = 0.5, while a straight joint gives k = 0 and
    // h = 0. Above 90 degrees k is negative and the segment is shortened: 120 degrees gives k of
    // about -0.58.
    const float k = (theta >= 0.0f && theta <= 90.0f) ? std::tan(theta * 0.5f * engine::Mathf::Deg2Rad)
                                                      : -std::tan((180.0f - theta) * 0.5f * engine::Mathf::Deg2Rad);
    h *= k;
    const engine::Vector3 end = TailPosition + (q2 * engine::Vector3::Forward()) * (h + TailDistance());
    engine::Vector3 middle = (end + TailPosition) * 0.5f;
    middle.y = p.y;
    last->SetPosition(middle);
    const engine::Vector3 s = last->LocalScale();
    last->SetLocalScale({s.x, s.y, engine::Vector3::Distance(TailPosition, end)});
    last->LookAt(p);
  }

  // The new segment starts |h| behind the line, overlapping the corner. With no earlier segment
  // there is no angle to work with, and h stays half the template's z scale.
  TailPosition = p + (q * engine::Vector3::Back()) * std::fabs(h);
  LastTail = next;
}

// The sign of the delay is spent in choosing the type, so only its size is used here. Type 1 plays
// the music now and starts the line later, type -1 starts the line now and the music later, and
// type 0 does both together. A music delay setting of -0.2 arrives as type 1 and holds the line
// back by 0.2.
void MainLine::StartLine(int type, float delay) {
  delay = std::fabs(delay);
  switch (type) {
    case 1:
      Invoke(&MainLine::StartMusicAdvanced, delay);
      Music()->Play(0, false);
      break;
    case 0:
      StartMusicNormal();
      break;
    case -1:
      Invoke(&MainLine::StartMusicDelayed, delay);
      Started = true;
      OnStart.Invoke();
      CommonStartSteps();
      break;
    default:
      break;
  }
}

void MainLine::StartMusicNormal() {
  Started = true;
  Music()->Play(0, false);
  OnStart.Invoke();
  CommonStartSteps();
}

void MainLine::StartMusicAdvanced() {
  Started = true;
  OnStart.Invoke();
  CommonStartSteps();
}

void MainLine::StartMusicDelayed() {
  Music()->Play(0, false);
}

void MainLine::CommonStartSteps() {
  InstantiateTail();
  SetAnimatorSpeeds(startPlayedAnimators, 1.0f);
  if (timeline) timeline->Play();
  PlayAnimator::ResumeTriggered();
  engine::Cursor::SetVisible(false);
  if (sceneCamera) {
    engine::Transform* parent = sceneCamera->GetTransform()->Parent();
    engine::Transform* grandparent = parent ? parent->Parent() : nullptr;
    CameraController* current = CameraController::Instance();
    if (grandparent && grandparent->GetGameObject()->GetComponent<CameraController>() && current && !current->follow)
      current->follow = true;
  }
  Music()->SetPlaybackVolume(1.0f);
  // PauseAllowed reads this flag, so clearing it permits pausing again after a death.
  StopAnimation = false;
}

void MainLine::GameOver(bool showUI, bool won, DieReason reason, const engine::Collision* collision) {
  engine::Cursor::SetVisible(true);
  Won = won;
  const int progress = won ? 100 : static_cast<int>(Music()->Progress() * 100.0f);
  // The stored record gets crowns on a win only, while the result page's own record below carries
  // CheckpointCount either way.
  const int crowns = won ? CheckpointCount : 0;
  CurrentGameData = GameDataStorage::LevelData(progress, DiamondCount, crowns);

  if (won) {
    Stopped = true;
    const GameDataStorage::LevelData record(100, DiamondCount, CheckpointCount);
    if (LevelPages::ResultPage* page = LevelPages::Result()) {
      page->ResetPage(false);
      page->GameOver(true, record);
      page->ShowPage();
    }
  } else {
    OnDie.Invoke();
    if (showUI) {
      if (Checkpoint1) {
        if (LevelPages::RevivalPage* page = LevelPages::Revival()) {
          page->ResetPage();
          page->ShowPage();
        }
      } else {
        const GameDataStorage::LevelData record(static_cast<int>(Music()->Progress() * 100.0f), DiamondCount,
                                                CheckpointCount);
        if (LevelPages::ResultPage* page = LevelPages::Result()) {
          page->ResetPage(false);
          page->GameOver(false, record);
          page->ShowPage();
        }
      }
      // OnCollisionEnter reads this, so a further hit does not open a page again.
      UIShown = true;
    }
    StopAnimation = true;

    engine::Transform* cameraParent = sceneCamera ? sceneCamera->GetTransform() : nullptr;
    switch (reason) {
      // For the border and water, Stopped is not set here, so Update keeps moving the line while
      // taps are refused.
      case DieReason::OutOfBorder:
        allowClick = false;
        break;
      case DieReason::FallIntoWater:
        allowClick = false;
        if (drowningClip) Helper::Play(drowningClip, cameraParent);
        break;
      case DieReason::HitWall: {
        Stopped = true;
        if (hitClip) Helper::Play(hitClip, cameraParent);
        if (playerRigidbody) playerRigidbody->SetIsKinematic(true);
        if (Remain) {
          engine::Transform* t = GetTransform();
          RemainObject = engine::Instantiate(*Remain, t->Position(), t->Rotation());
          PlayerCubes* cubes = RemainObject ? RemainObject->GetComponent<PlayerCubes>() : nullptr;
          if (cubes)
            cubes->TriggerEffect(collision);
          else
            engine::Log::Error("The line's remains have no PlayerCubes component");
        }
        break;
      }
      default:
        break;
    }

    Music()->Stop(10.0f);
    SetAnimatorSpeeds(dieStoppedAnimators, 0.0f);
    PlayAnimator::StopAll();
    if (timeline) timeline->Pause();
    if (CameraController* c = CameraController::Instance()) c->follow = false;
  }

  GameDataStorage::StoreData(currentLevelKey, *CurrentGameData);
}

// The latest crown wins, so the slots are tried from third to first; with none filled only
// allowClick changes.
void MainLine::Revive() {
  if (Checkpoint3)
    Checkpoint3->Revive();
  else if (Checkpoint2)
    Checkpoint2->Revive();
  else if (Checkpoint1)
    Checkpoint1->Revive();
  allowClick = false;
}

// Taps are off until the cue has finished and MusicDelay is read, because the first tap uses both.
// BuildGroundRays has to come before Falling, which casts the rays it fills.
engine::Routine MainLine::PrepareResources() {
  engine::Tweens::KillAll(false);
  allowClick = false;
  // Found by type rather than EventSystem::Current(): one placed later in the scene may not be
  // enabled yet, and a second system would split the pointer's events.
  if (eventPrefab && !engine::FindObjectOfType<engine::EventSystem>()) engine::Instantiate(*eventPrefab);
  if (uiPrefab) engine::Instantiate(*uiPrefab);
  BuildGroundRays();
  // True here means falling. Seeding it from the present state keeps the first run frame from
  // reporting a landing or leaving that did not happen.
  previousFrameIsGrounded = Falling();
  auto cue = Music()->CueMusic(CurrentLevelData.sceneName, 0.3f);
  // A cue of a piece already in memory is done at once; the second step still waits for the next
  // frame, after the line's first frame has set it up.
  co_await engine::NextFrame();
  co_await cue;

  if (timeline) {
    timeline->SetTime(0);
    timeline->Evaluate();
  }
  MusicDelay = Helper::GetPreference(NewUI::PrefKeys::GameMusicDelay);
  allowClick = true;
  engine::Log::Info(fmt::format("Successfully load {0}.\nPlayer speed: {1}\nScene gravity: {2}", currentLevelKey,
                                PlayerSpeed, FormatVector(engine::Physics::Gravity())));
}

void MainLine::BuildGroundRays() {
  const engine::Vector3 c = playerCollider ? playerCollider->Center() : engine::Vector3::Zero();
  const engine::Vector3 s = playerCollider ? playerCollider->Size() : engine::Vector3::Zero();
  // Starts 0.1 above the collider's underside: centre 0 and height 1 give -0.4. A ray from the
  // underside itself could begin level with the ground or inside it and miss.
  const float y0 = c.y - (s.y / 2 - 0.1f);
  const engine::Vector3 down = GetTransform()->LocalRotation() * engine::Vector3::Down();
  const engine::Vector3 offsets[4] = {{c.x - s.x / 2, y0, c.z - s.z / 2},
                                      {c.x + s.x / 2, y0, c.z - s.z / 2},
                                      {c.x - s.x / 2, y0, c.z + s.z / 2},
                                      {c.x + s.x / 2, y0, c.z + s.z / 2}};
  for (int i = 0; i < 4; ++i) groundedTestRays[i] = GroundRay{offsets[i], engine::Ray(engine::Vector3::Zero(), down)};
}

void MainLine::Awake() {
  CurrentLevelData = Helper::LevelStorage().GetLevel(currentLevelKey);
  CurrentLevelData.SetPlayer();
  // A crown puts the line back on the ground: its first run frame must not report a landing left
  // over from the fall it died in.
  OnReset.Add(this, &MainLine::ResetGroundState);
  StartRoutine(PrepareResources());
}

void MainLine::ResetGroundState() {
  previousFrameIsGrounded = Falling();
}

void MainLine::Start() {
  // Game time runs with the music while it plays, so the line keeps to the beat on any device.
  engine::SongClock::Follow(Music()->Source());
  engine::Transform* t = GetTransform();
  t->SetEulerAngles(direction1);
  if (playerMaterial) playerMaterial->SetMainColor(playerColor);
  if (diamondMaterial) diamondMaterial->SetMainColor(diamondColor);
  if (sceneCamera) {
    engine::GameObject* cameraObject = sceneCamera->GetGameObject();
    if (!noDistantView) Helper::CheckAddComponent<ViewDistance>(*cameraObject);
    Helper::CheckAddComponent<NewUI::LevelPostProcessing>(*cameraObject);
    Helper::CheckAddComponent<engine::AudioListener>(*cameraObject);
    // An animated camera is given a parent, so its animation plays relative to
    // animatedCameraRootPosition rather than the world origin.
    if (!noCameraParentSet && cameraObject->GetComponent<engine::Animator>()) {
      engine::GameObject* root = Helper::CreateEmptyObject("CameraRoot", animatedCameraRootPosition, false, nullptr);
      engine::GameObject* parent =
          Helper::CreateEmptyObject("CameraParent", engine::Vector3::Zero(), true, root->GetTransform());
      sceneCamera->GetTransform()->SetParent(parent->GetTransform());
    }
  }
  SetAnimatorSpeeds(startPlayedAnimators, 0.0f);
  if (timeline) timeline->Pause();
  engine::Cursor::SetVisible(true);
  engine::Time::SetTimeScale(1.0f);
  // Turn compares raw angles, so -90 and 270 would count as different headings; adding a turn
  // makes -90 into 270.
  direction1 = Helper::ConvertYBetween0And360(direction1, true);
  direction2 = Helper::ConvertYBetween0And360(direction2, true);
  if (playerRigidbody) playerRigidbody->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
  OldGameData = GameDataStorage::GetData(currentLevelKey);
  engine::Log::Info(fmt::format("Current music delay: {0}", MusicDelay));
}

void MainLine::Update() {
  // The cheap tests go first: the ground test casts rays.
  bool turn = false;
  if (allowClick && !Stopped && Helper::Tap() && !LevelPages::IsGamePaused() && !Falling()) {
    if (Started) {
      // Only noted here; the turn is made after the frame's movement, so TurnAt can step back from
      // the line's new position.
      turn = true;
    } else if (!IsInvoking(&MainLine::StartMusicAdvanced) && !Helper::IsPointedOnUI()) {
      // While a music-first start waits for the line, further taps do not start it again.
      const float d = MusicDelay;
      if (d < 0)
        StartLine(1, d);
      else if (d > 0)
        StartLine(-1, d);
      else
        StartLine(0, 0);
    }
  }
  if (!Started || Stopped) return;

  engine::Transform* t = GetTransform();
  // With PlayerSpeed 12 and a 0.02 s frame the line moves 1.2 units. The factor 5 is repeated in
  // TurnAt and must match it, or the step back would miss the tap position.
  Run(PlayerSpeed * 5.0f * engine::Time::DeltaTime());
  // The turn goes where the line was at the tap, so its corner does not depend on the frame rate.
  if (turn) TurnAt(TapLateness());

  // Nothing moves between the tail step and the landing test, so one ground test serves both.
  const bool falling = Falling();
  if (!falling && LastTail) {
    const engine::Vector3 p = t->Position();
    engine::Transform* last = LastTail->GetTransform();
    last->SetPosition((TailPosition + p) * 0.5f);
    const engine::Vector3 s = last->LocalScale();
    last->SetLocalScale({s.x, s.y, TailDistance()});
    engine::Vector3 lp = last->Position();
    lp.y = p.y;
    last->SetPosition(lp);
    last->LookAt(p);
  }

  if (falling != previousFrameIsGrounded) {
    previousFrameIsGrounded = falling;
    if (falling) {
      OnLeaving.Invoke();
      // Dropping the reference leaves the segment where it is, and lets the landing begin a tail
      // with no corner to join.
      LastTail = nullptr;
    } else {
      OnLanding.Invoke();
      InstantiateTail();
      if (jumpEffect) {
        const engine::Vector3 lp = t->LocalPosition();
        const engine::Vector3 at{lp.x, lp.y - 0.5f * t->LossyScale().y + 0.2f, lp.z};
        if (engine::GameObject* effect = engine::Instantiate(*jumpEffect, at, engine::Quaternion::Euler(90, 0, 0)))
          engine::Destroy(effect, 2.0f);
      }
    }
  }

  if (PauseAllowed() && engine::Input::GetKeyDown(engine::KeyCode::Escape)) PauseGame();
}

void MainLine::OnDestroy() {
  AudioPlayer* music = engine::FindObjectOfType<AudioPlayer>();
  // Releases the clock only while it still follows this player's source, so a source set by
  // someone else is left alone.
  if (music && engine::SongClock::Instance().Source() == music->Source()) engine::SongClock::Release();
}

bool MainLine::PauseAllowed() const {
  // StopAnimation is true from a death until the next start, which closes pausing for that time.
  return !LevelPages::IsGamePaused() && !Won && !StopAnimation && !LevelPages::IsLoading();
}

void MainLine::PauseGame() {
  LevelPages::PausePage* page = LevelPages::Pause();
  if (!page) return;
  // The pause page is worked with the pointer; the run's next start hides it again.
  engine::Cursor::SetVisible(true);
  page->SetGameState(true);
}

void MainLine::OnCollisionEnter(const engine::Collision& collision) {
  if (noDeath) return;
  const engine::Collider* other = collision.GetCollider();
  if (!other) return;
  // A Wall counts only until the line stops, while a LoveWall depends on LoveWallCollide and not
  // on Stopped.
  if ((!Stopped && other->CompareTag("Wall")) || (other->CompareTag("LoveWall") && LoveWallCollide))
    GameOver(!UIShown, false, DieReason::HitWall, &collision);
}

void MainLine::OnApplicationFocus(bool focused) {
  if (!focused && Started && !Stopped && PauseAllowed()) PauseGame();
}

// SetSpeed has two overloads, so the cast picks the immediate one; without it the name would be
// ambiguous.
void MainLine::Reflect(engine::TypeBuilder<MainLine>& t) {
  t.Field("currentLevelKey", &MainLine::currentLevelKey)
      .Field("playerRigidbody", &MainLine::playerRigidbody)
      .Field("playerCollider", &MainLine::playerCollider)
      .Field("playerMaterial", &MainLine::playerMaterial)
      .Field("diamondMaterial", &MainLine::diamondMaterial)
      .Field("hitClip", &MainLine::hitClip)
      .Field("drowningClip", &MainLine::drowningClip)
      .Field("jumpEffect", &MainLine::jumpEffect)
      .Field("uiPrefab", &MainLine::uiPrefab)
      .Field("eventPrefab", &MainLine::eventPrefab)
      .Field("sceneCamera", &MainLine::sceneCamera)
      .Field("sceneLight", &MainLine::sceneLight)
      .Field("playerColor", &MainLine::playerColor)
      .Field("diamondColor", &MainLine::diamondColor)
      .Field("direction1", &MainLine::direction1)
      .Field("direction2", &MainLine::direction2)
      .Field("animatedCameraRootPosition", &MainLine::animatedCameraRootPosition)
      .Field("startPlayedAnimators", &MainLine::startPlayedAnimators)
      .Field("dieStoppedAnimators", &MainLine::dieStoppedAnimators)
      .Field("timeline", &MainLine::timeline)
      .Field("allowClick", &MainLine::allowClick)
      .Field("showPercentage", &MainLine::showPercentage)
      .Field("noDeath", &MainLine::noDeath)
      .Field("noDistantView", &MainLine::noDistantView)
      .Field("noCameraParentSet", &MainLine::noCameraParentSet)
      .Field("Remain", &MainLine::Remain)
      .Field("Tail", &MainLine::Tail)
      .Method("Turn", &MainLine::Turn)
      .Method("InstantiateTail", &MainLine::InstantiateTail)
      .Method("StartMusicNormal", &MainLine::StartMusicNormal)
      .Method("StartMusicAdvanced", &MainLine::StartMusicAdvanced)
      .Method("StartMusicDelayed", &MainLine::StartMusicDelayed)
      .Method("Revive", &MainLine::Revive)
      .Method("SetSpeed", static_cast<void (MainLine::*)(float)>(&MainLine::SetSpeed));
}

}  // namespace Veltor
