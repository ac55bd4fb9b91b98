/*
 * Records the state of a level when a crown is taken and puts it back on revival. TriggerEnter
 * claims one of the line's three slots, whose number becomes count, and saves fog, camera, light,
 * speed, music time and more in the fields. Revive then works in three steps: it kills the tweens,
 * restores the snapshot through ResetOther and ResetPlayer while the screen is covered, and hands
 * control back once it is uncovered. All of this relies on the component lists built by Collect,
 * so Start, TriggerEnter and Revive call it first.
 */
#include "gameplay/checkpoints/Checkpoint.h"

#include <fmt/format.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/core/TagsAndLayers.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "gameplay/checkpoints/Resumable.h"
#include "gameplay/collectibles/Diamond.h"
#include "gameplay/collectibles/Ending.h"
#include "gameplay/environment/PlayAnimator.h"
#include "gameplay/environment/SetActive.h"
#include "gameplay/environment/animatedobjects1.h"
#include "gameplay/line/FormatVector.h"
#include "gameplay/line/MainLine.h"
#include "gameplay/pages/CheckpointPages.h"
#include "music/AudioPlayer.h"
#include "storage/GemCountStruct.h"

namespace Veltor {
namespace {

// The three golds differ mainly in alpha: clear before the crown is taken, opaque once it is, and
// clear again after its first revival.
constexpr engine::Color kGoldClear{1, 0.8078431f, 0, 0};
constexpr engine::Color kGold{1, 0.81f, 0, 1};
constexpr engine::Color kGoldEmptied{1, 0.81f, 0, 0};
// Seconds for each fade of the cover in Revive, and for the start page fading in.
constexpr float kFade = 0.6f;
constexpr int kCrownCounter = 1;  // the lifetime counter of crowns

// Gathers the T components of the scene, inactive objects included, as tracked references, so that
// one destroyed later tests false instead of dangling.
template <class T>
std::vector<engine::Ref<T>> CollectAll() {
  std::vector<engine::Ref<T>> out;
  for (T* c : engine::FindObjectsOfType<T>(true)) out.emplace_back(c);
  return out;
}

}  // namespace

void Checkpoint::Start() {
  Collect();
}

// Does its work once per crown, so a crown triggered before its Start still has its lists.
// Components created after that first call are not in them.
void Checkpoint::Collect() {
  if (collected_) return;
  collected_ = true;
  mainLine = MainLine::Instance();
  meshRenderer = GetComponent<engine::MeshRenderer>();
  effect = engine::Resources::Load<engine::Template>(EffectPath);
  // Being inside the one-time part, this cannot clear an icon that has since been filled.
  if (sprite) sprite->SetColor(kGoldClear, false);
  engine::Camera* camera = SceneCamera();
  cameraAnimator = camera ? camera->GetGameObject()->GetComponent<engine::Animator>() : nullptr;
  // Decided once, here: it selects whether the camera is saved and restored through its animator
  // or through the controller settings.
  animatorCamera = static_cast<bool>(cameraAnimator);
  playAnimators = CollectAll<PlayAnimator>();
  animatedObjects = CollectAll<animatedobjects1>();
  setActives = CollectAll<SetActive>();
  gearColorResumptions.clear();
  // GearColor is searched for by its own type but stored as a component, since the references
  // track components. ResetOther casts back.
  for (GearColor* g : engine::FindObjectsOfType<GearColor>(true))
    if (auto* c = dynamic_cast<engine::Component*>(g)) gearColorResumptions.emplace_back(c);
}

// Falls back to the current line when none is stored yet; null when there is no line or it has no
// camera.
engine::Camera* Checkpoint::SceneCamera() const {
  MainLine* line = mainLine ? mainLine.Get() : MainLine::Instance();
  return line ? line->sceneCamera.Get() : nullptr;
}

// Turns the crown 45 degrees a second, or 0.75 degrees in a frame of 1/60 s. It stops when
// TriggerEnter disables the renderer.
void Checkpoint::Update() {
  if (!meshRenderer || !meshRenderer->Enabled()) return;
  const float step = 45.0f * engine::Time::DeltaTime();
  engine::Transform* t = GetTransform();
  t->Rotate(engine::Vector3::Up(), step, engine::Space::Self);
  // The first child turns back by the same angle, which cancels the parent's spin when their up
  // axes agree.
  if (t->ChildCount() > 0) t->GetChild(0)->Rotate(engine::Vector3::Up(), -step, engine::Space::Self);
}

engine::Vector3 Checkpoint::GetRevivalPosition() const {
  uint32_t excluded = 0;
  for (const char* name : {"LineBody", "Ignore Raycast"}) {
    const int layer = engine::LayerMask::NameToLayer(name);
    // An index outside 0 to 31 is skipped, which keeps the shift valid. Layer 8 would set 1u << 8
    // = 256, and the raycast gets the inverse: every layer but the excluded ones.
    if (layer >= 0 && layer < 32) excluded |= 1u << layer;
  }
  const engine::Vector3 p = GetTransform()->Position();
  engine::RaycastHit hit;
  // Trigger volumes (this crown's own among them) are not ground.
  if (engine::Physics::Raycast(p + engine::Vector3(0, 3, 0), engine::Vector3::Down(), hit, raycastDistance, ~excluded,
                               engine::QueryTriggerInteraction::Ignore))
    return {p.x, hit.point.y + 0.5f, p.z};
  return p;
}

void Checkpoint::AddDiamondResumption(Diamond& diamond) {
  diamondResumptions.emplace_back(&diamond);
}

void Checkpoint::TriggerEnter() {
  Collect();
  MainLine* line = mainLine ? mainLine.Get() : MainLine::Instance();
  if (!line) {
    engine::Log::Error("A crown was taken, but the scene has no line player");
    return;
  }
  mainLine = line;
  const bool held =
      line->Checkpoint1.Get() == this || line->Checkpoint2.Get() == this || line->Checkpoint3.Get() == this;
  if (!held && line->Checkpoint1 && line->Checkpoint2 && line->Checkpoint3) {
    // Its snapshot would overwrite what the third crown's revival restores, and no slot could hold it.
    engine::Log::WarningF("Crown \"{0}\" is beyond the third the line can hold: it takes no snapshot",
                          GetGameObject()->Name());
    return;
  }

  RevivalPosition = GetRevivalPosition();
  engine::Log::Info(fmt::format("Revival position recorded: {0}", FormatVector(RevivalPosition)));

  // Slots fill in order and count is the slot's number: with only Checkpoint1 taken, this crown
  // gets count 2. The restoring methods compare count with the numbers stored on other objects to
  // decide what to undo.
  if (!line->Checkpoint1) {
    line->Checkpoint1 = this;
    count = 1;
    ++line->CheckpointCount;
  } else if (!line->Checkpoint2) {
    line->Checkpoint2 = this;
    count = 2;
    ++line->CheckpointCount;
  } else if (!line->Checkpoint3) {
    line->Checkpoint3 = this;
    count = 3;
    ++line->CheckpointCount;
  }

  // Here and below, a manual flag means that the value already set on the crown stands and the
  // scene is not read.
  if (!manualFog) fogSetting = FogSetting::GetFogSetting();
  engine::Camera* camera = SceneCamera();
  if (!manualCamera) {
    // Saves through the same route that ResetOther uses to restore: the animator's time goes back
    // into Play, the controller data into SetController.
    if (animatorCamera && cameraAnimator)
      cameraAnimatorPercentage = cameraAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    else
      cameraSetting = ObjectDataStorage::CameraControllerData::GetControllerData();
  }
  if (camera) {
    if (!manualCameraFov) cameraFov = camera->fieldOfView;
    cameraFarClip = camera->farClipPlane;
  }
  for (MaterialResume& m : materialResumptions)
    if (m.material) m.color = m.material->MainColor();
  for (ObjectPositionResume& o : positionResumptions)
    if (!o.manualRecording && o.target) o.position = o.target->GetTransform()->Position();
  if (!manualLight) lightSetting = ObjectDataStorage::LightData::GetLightData();
  speed = line->PlayerSpeed;
  gravity = engine::Physics::Gravity();

  for (const auto& p : playAnimators) {
    // One used PlayAnimator is enough for all of them on its object to note their played time.
    if (!p || !p->used) continue;
    for (PlayAnimator* q : p->GetComponents<PlayAnimator>()) q->SetPlayedTime();
  }
  for (const auto& s : setActives)
    if (s) s->AddActive();

  if (resumeOtherLine) {
    // otherLine is a general reference, so the cast finds out whether it really is a SecondLine; a
    // missing or different component gives null.
    auto* second = dynamic_cast<SecondLine*>(otherLine.Get());
    if (second) {
      engine::Transform* t = otherLine->GetTransform();
      otherLineResume = {t->Position(), t->EulerAngles(), second->Run(), second->Control(), second->Speed()};
    } else {
      engine::Log::Error("The instance of other line(ManyLine) is missing!");
    }
  }
  if (resumeTextMeshColor)
    for (engine::TextMesh* m : engine::FindObjectsOfTypeAndTag<engine::TextMesh>(textMeshTag, true))
      textMeshColorResume.push_back({m, m->color});

  lineParent = line->TailParent;
  if (AudioPlayer* music = AudioPlayer::Instance()) audioTime = music->PlaybackTime();
  forward1 = line->direction1;
  forward2 = line->direction2;

  if (meshRenderer) meshRenderer->SetEnabled(false);
  collideWithLoveWall = line->LoveWallCollide;

  engine::Transform* t = GetTransform();
  // Captured by value as a tracked reference, because fillIcon runs 0.9 s later, when the icon or
  // this crown may be gone.
  engine::Ref<CheckpointSprite> icon = sprite;
  auto fillIcon = [icon] {
    if (icon) icon->SetColor(kGold, true);
  };
  if (effect) {
    effectObject = engine::Instantiate(*effect, t->Position(), t->Rotation());
    if (effectObject) {
      // Two seconds outlast the 0.9 s flight, so the flight can complete and fill the icon before
      // the copy goes.
      engine::Destroy(effectObject.Get(), 2.0f);
      const engine::Vector3 to = icon ? icon->GetTransform()->Position() : t->Position();
      engine::TransformTweens::Jump(effectObject->GetTransform(), to, 5, 1, 0.9f)
          .SetEase(engine::Ease::Linear)
          .OnComplete(fillIcon);
    }
  } else {
    // No effect to fly to the icon: the icon still fills when the flight would have ended.
    engine::Tweens::DelayedCall(0.9f, fillIcon, false);
  }

  // Only meaningful with a timeline; ResetOther ignores the 0 stored without one.
  timelineTime = timeline ? timeline->GetTime() : 0.0;

  // Revival does not take this count back, unlike line->CheckpointCount, which ResetPlayer lowers.
  NewUI::GemCountStruct::Add(kCrownCounter);
  engine::Log::Info(fmt::format("Current crown count: {0}.", NewUI::GemCountStruct::Get(kCrownCounter)));
}

void Checkpoint::Revive() {
  Collect();
  MainLine* line = mainLine ? mainLine.Get() : MainLine::Instance();
  if (!line) {
    engine::Log::Error("Cannot revive: the scene has no line player");
    return;
  }
  mainLine = line;
  // The callbacks run after this method has returned, so they hold a tracked reference and do
  // nothing to a crown that has been destroyed in the meantime.
  engine::Ref<Checkpoint> self = this;

  auto onFadeIn = [self] {
    // Running tweens are stopped before the reset, or they would go on writing over the restored
    // values.
    engine::Tweens::KillAll(false);
    if (!self || !self->setCameraClearFlag) return;
    if (engine::Camera* camera = self->SceneCamera()) camera->clearFlags = self->cameraClearFlag;
  };
  auto onCovered = [self] {
    if (!self || !self->mainLine) return;
    MainLine* l = self->mainLine.Get();
    self->fogSetting.SetFog();
    if (engine::Camera* camera = self->SceneCamera()) camera->backgroundColor = self->fogSetting.fogColor;
    // Physics must not move the line while it is being placed; onUncovered switches this back.
    if (l->playerRigidbody) l->playerRigidbody->SetIsKinematic(true);
    self->ResetOther();
    self->ResetPlayer();
    if (CheckpointPages::StartPage* page = CheckpointPages::CurrentStartPage()) {
      page->ResetPage();
      page->FadeInPage(kFade);
    }
  };
  auto onUncovered = [self] {
    if (!self || !self->mainLine) return;
    MainLine* l = self->mainLine.Get();
    if (l->playerRigidbody) l->playerRigidbody->SetIsKinematic(false);
    l->allowClick = true;
  };

  if (CheckpointPages::Cover* cover = CheckpointPages::CurrentCover()) {
    cover->HideScreen(fogSetting.fogColor, kFade, kFade, onFadeIn, onCovered, onUncovered);
  } else {
    // Without the revival page there is nothing to cover the screen; the reset keeps its timing.
    engine::Log::Warning("No revival page to cover the screen; the level resets in view");
    // Runs at once, before the delayed calls are queued, so its KillAll cannot drop them. The
    // other two follow at 0.6 s and 1.2 s.
    onFadeIn();
    engine::Tweens::DelayedCall(kFade, onCovered, false);
    engine::Tweens::DelayedCall(2 * kFade, onUncovered, false);
  }

  // The flag is never cleared here, so only the first revival from this crown subscribes, and
  // later ones leave the icon alone.
  if (!RevivalEffectShown) {
    line->OnStart.Add(this, &Checkpoint::ShowEffectWhenRevive);
    RevivalEffectShown = true;
  }
}

// Restores everything except the line itself. The onResume listeners run first, so where they
// touch something that is also in the snapshot, the saved value wins.
void Checkpoint::ResetOther() {
  MainLine* line = mainLine ? mainLine.Get() : MainLine::Instance();
  if (!line) return;
  onResume.Invoke();

  engine::Camera* camera = SceneCamera();
  // This flag skips only the animator or controller part; field of view and far clip plane are
  // restored regardless.
  if (!line->noCameraParentSet) {
    if (animatorCamera && cameraAnimator)
      cameraAnimator->Play(cameraAnimator->CurrentClipName(0), 0, cameraAnimatorPercentage);
    else if (manualCamera)
      cameraSetting.SetController(cameraSetting.cameraDistance);
    else
      cameraSetting.SetController();
  }
  if (camera) {
    camera->fieldOfView = cameraFov;
    camera->farClipPlane = cameraFarClip;
    if (!animatorCamera) {
      // The object to move is expected two levels above the camera. With fewer parents follower is
      // null and nothing moves.
      engine::Transform* parent = camera->GetTransform()->Parent();
      if (engine::Transform* follower = parent ? parent->Parent() : nullptr) follower->SetPosition(RevivalPosition);
    }
  }

  for (const MaterialResume& m : materialResumptions)
    if (m.material) m.material->SetMainColor(m.color);
  for (const ObjectPositionResume& o : positionResumptions)
    if (o.target) o.target->GetTransform()->SetPosition(o.position);
  // TriggerEnter does not record these, so the colours are the ones set on the crown. With
  // fadeOnly the image keeps its current red, green and blue.
  for (const ImageResume& i : imageResumptions) {
    if (!i.image) continue;
    if (i.fadeOnly)
      i.image->color.a = i.fade;
    else
      i.image->color = i.color;
  }

  lightSetting.SetLight();
  engine::Physics::SetGravity(gravity);

  // Gives back only what was collected from this crown on. For count 2, a collected diamond
  // numbered 2 or 3 resumes, while one numbered 1 stays collected.
  for (const auto& d : diamondResumptions)
    if (d && d->Got && d->CheckpointCount >= count) d->Resume();

  ResetPlayAnimators();
  ResetAnimations();

  // The same comparison as for diamonds: lower numbers belong to earlier crowns and keep their
  // state.
  for (const auto& s : setActives)
    if (s && s->checkPointCount >= count) s->ActiveReset();

  if (resumeOtherLine) {
    if (auto* second = dynamic_cast<SecondLine*>(otherLine.Get())) {
      engine::Transform* t = otherLine->GetTransform();
      t->SetPosition(otherLineResume.position);
      t->SetEulerAngles(otherLineResume.rotation);
      second->SetRun(otherLineResume.run);
      second->SetControl(otherLineResume.control);
      second->SetSpeed(otherLineResume.speed);
    }
    if (engine::Tags::Exists("mline"))
      for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag("mline")) engine::Destroy(g);
  }
  if (resumeTextMeshColor)
    for (const TextMeshColorResume& r : textMeshColorResume)
      if (r.mesh) r.mesh->color = r.color;

  for (Ending* e : engine::FindObjectsOfType<Ending>(true))
    if (e->Opened) e->DoOpen(true);

  for (const auto& g : gearColorResumptions)
    if (auto* gear = dynamic_cast<GearColor*>(g.Get())) gear->ResetColor();

  if (timeline) {
    // The time has to be set first, so that Evaluate applies the scene as it was at that moment.
    timeline->SetTime(timelineTime);
    timeline->Evaluate();
  }
}

void Checkpoint::ResetPlayAnimators() {
  // Several on one object are reset once, together.
  std::set<engine::GameObject*> done;
  for (const auto& p : playAnimators) {
    // insert reports whether the object is new, so with two PlayAnimators on one object the first
    // entry resets both and the second is skipped.
    if (!p || !done.insert(p->GetGameObject()).second) continue;
    for (PlayAnimator* q : p->GetComponents<PlayAnimator>()) {
      if (q->animator) q->animator->SetEnabled(false);
      q->Reset(*this);
    }
  }
}

void Checkpoint::ResetAnimations() {
  // Everything found now, inactive objects too: copies made since the crown was taken count as well.
  for (Resumable* r : engine::FindObjectsOfType<Resumable>(true)) r->ResumeAt(count);
  for (const auto& a : animatedObjects)
    if (a && a->done && a->checkPointCount >= count) a->ResetAni();
}

// Puts the line back at the revival point, not started, with its saved directions, speed and tail
// parent, and leaves the music paused at the saved time. OnReset comes last, so its listeners see
// the finished state.
void Checkpoint::ResetPlayer() {
  MainLine* line = mainLine ? mainLine.Get() : MainLine::Instance();
  if (!line) return;
  if (AudioPlayer* music = AudioPlayer::Instance()) {
    music->Pause();
    music->SetPlaybackTime(audioTime);
  }

  engine::Transform* t = line->GetTransform();
  t->SetPosition(RevivalPosition);
  line->direction1 = forward1;
  line->direction2 = forward2;
  line->LoveWallCollide = collideWithLoveWall;
  // Reads the directions restored just above, so it must stay after them.
  t->SetEulerAngles(lineForwardResumption == LineForward::Forward1 ? line->direction1 : line->direction2);

  if (line->RemainObject) engine::Destroy(line->RemainObject.Get());
  if (engine::Tags::Exists("Linebody"))
    for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag("Linebody")) engine::Destroy(g);

  // Only the first revival gives the crown back: a CheckpointCount of 2 becomes 1, and reviving
  // here again leaves it unchanged.
  if (!used) {
    --line->CheckpointCount;
    used = true;
  }

  line->DiamondCount = 0;
  line->Stopped = false;
  line->Started = false;
  line->noDeath = false;
  line->PlayerSpeed = speed;
  line->TailParent = lineParent;
  line->OnReset.Invoke();
}

// Runs at the line's first start after the revival that subscribed it, and unsubscribes at once so
// that it happens a single time. A copy of the effect rises 10 units from the icon in one second
// and is then destroyed, while the icon fades to clear.
void Checkpoint::ShowEffectWhenRevive() {
  if (mainLine) mainLine->OnStart.Remove(this, &Checkpoint::ShowEffectWhenRevive);
  engine::Transform* iconTransform = sprite ? sprite->GetTransform() : GetTransform();
  if (effect) {
    if (engine::GameObject* copy = engine::Instantiate(*effect, iconTransform->Position(), iconTransform->Rotation())) {
      engine::Ref<engine::GameObject> ref = copy;
      // The move ends with its target.
      engine::TransformTweens::Move(copy->GetTransform(), iconTransform->Position() + engine::Vector3(0, 10, 0), 1.0f)
          .SetEase(engine::Ease::InSine)
          .OnComplete([ref] {
            if (ref) engine::Destroy(ref.Get());
          });
    }
  }
  if (sprite) sprite->SetColor(kGoldEmptied, true);
}

// Binds fields and methods to the names the engine knows them by. Values such as speed, gravity,
// audioTime and count are not listed, as TriggerEnter fills them during play.
void Checkpoint::Reflect(engine::TypeBuilder<Checkpoint>& t) {
  t.Field("materialResumptions", &Checkpoint::materialResumptions)
      .Field("positionResumptions", &Checkpoint::positionResumptions)
      .Field("imageResumptions", &Checkpoint::imageResumptions)
      .Field("fogSetting", &Checkpoint::fogSetting)
      .Field("manualFog", &Checkpoint::manualFog)
      .Field("lightSetting", &Checkpoint::lightSetting)
      .Field("manualLight", &Checkpoint::manualLight)
      .Field("cameraSetting", &Checkpoint::cameraSetting)
      .Field("manualCamera", &Checkpoint::manualCamera)
      .Field("cameraFov", &Checkpoint::cameraFov)
      .Field("manualCameraFov", &Checkpoint::manualCameraFov)
      .Field("cameraClearFlag", &Checkpoint::cameraClearFlag)
      .Field("setCameraClearFlag", &Checkpoint::setCameraClearFlag)
      .Field("otherLine", &Checkpoint::otherLine)
      .Field("resumeOtherLine", &Checkpoint::resumeOtherLine)
      .Field("textMeshTag", &Checkpoint::textMeshTag)
      .Field("resumeTextMeshColor", &Checkpoint::resumeTextMeshColor)
      .Field("timeline", &Checkpoint::timeline)
      .Field("onResume", &Checkpoint::onResume)
      .Field("sprite", &Checkpoint::sprite)
      .Field("lineForwardResumption", &Checkpoint::lineForwardResumption)
      .Method("TriggerEnter", &Checkpoint::TriggerEnter)
      .Method("Revive", &Checkpoint::Revive)
      .Method("ResetOther", &Checkpoint::ResetOther)
      .Method("ResetPlayer", &Checkpoint::ResetPlayer)
      .Method("ShowEffectWhenRevive", &Checkpoint::ShowEffectWhenRevive);
}

}  // namespace Veltor
