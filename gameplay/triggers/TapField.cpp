#include "gameplay/triggers/TapField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "gameplay/line/MainLine.h"
#include "gameplay/line/WorldResetHook.h"
#include "music/AudioPlayer.h"

namespace Veltor {
namespace {
const engine::Logger kLog("TapField");

float MusicTime() {
  AudioPlayer* player = AudioPlayer::Instance();
  return player ? player->PlaybackTime() : 0.0f;
}
}  // namespace

const WorldResetHook TapField::resetHook_("TapField", [] { lastFrameTime_ = -1; });

float TapField::distance() const {
  MainLine* line = MainLine::Instance();
  if (!line) return engine::Mathf::Infinity;
  return (GetTransform()->Position() - line->GetTransform()->Position()).SqrMagnitude();
}

void TapField::InitField(bool autoplay) {
  if (!autoplay) {
    if (MainLine* line = MainLine::Instance()) {
      line->OnTurn.Add(this, &TapField::Trigger);
      listening_ = true;
    }
  }
  sprites.clear();
  for (engine::SpriteRenderer* r : GetGameObject()->GetComponentsInChildren<engine::SpriteRenderer>(false))
    sprites.emplace_back(r);
  perfectTap = engine::Resources::Load<engine::Template>(PerfectTapPath);
  if (spriteRenderer) {
    spriteRenderer->SetSharedMaterial(defaultMaterial);
    spriteRenderer->SetSprite(defaultSprite);
  }
  isAuto = autoplay;
  noEffect = autoplay;
  if (visibleTime < 0) {
    visibleTime = 0;
    SetAppearance(true);
  } else {
    SetAppearance(false);
  }
}

void TapField::SetColor(const std::vector<engine::Color>& colors) {
  if (colorIndex < 0 || colorIndex >= static_cast<int>(colors.size())) {
    kLog.Error("colour index " + std::to_string(colorIndex) + " of \"" + GetGameObject()->Name() +
               "\" is outside the palette of " + std::to_string(colors.size()));
    return;
  }
  if (spriteRenderer) spriteRenderer->color = colors[colorIndex];
}

void TapField::AddTrigger(engine::Vector3 size) {
  auto* box = GetGameObject()->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize(size);
  autoTrigger = box;
}

void TapField::SetAppearance(bool active) {
  for (auto& r : sprites)
    if (r) r->SetEnabled(active);
}

void TapField::LateUpdate() {
  lastFrameTime_ = engine::Time::GameTime();
}

void TapField::Update() {
  if (tapped || !spriteRenderer || spriteRenderer->Enabled()) return;
  if (MusicTime() > visibleTime) SetAppearance(true);
}

void TapField::Trigger() {
  if (distance() > tapDistance) return;
  if (engine::Mathf::Abs(MusicTime() - tapTime) > tapTimeOffset || tapped) return;
  tapped = true;
  if (noEffect) return;
  SetAppearance(false);
  StartRoutine(ShowEffect());
  StopListening();
}

engine::Routine TapField::ShowEffect() {
  if (!perfectTap) {
    kLog.Error("no perfect-tap effect to show (\"" + std::string(PerfectTapPath) + "\")");
    co_return;
  }
  // The field stands at the line's centre height, so the ring would start inside the line's box and
  // its tail, which hide most of it: it spreads over their top face instead.
  engine::Vector3 at = GetTransform()->Position();
  if (MainLine* line = MainLine::Instance()) at.y += 0.5f * line->GetTransform()->LossyScale().y + effectLift;
  // The sprite lies flat, facing down; sprites are drawn from both sides, so it is seen from above.
  engine::Ref<engine::GameObject> copy = engine::Instantiate(*perfectTap, at, engine::Quaternion::Euler(-90, 0, 0));
  engine::Color color{1, 1, 1, 1};
  engine::Vector3 scale = GetTransform()->LocalScale();
  while (color.a > 0) {
    co_await engine::Seconds(0.016);
    if (!copy) co_return;
    scale = scale * 1.05f;
    color.a -= 0.03f;
    for (engine::SpriteRenderer* r : copy->GetComponentsInChildren<engine::SpriteRenderer>(true)) r->color = color;
    copy->GetTransform()->SetLocalScale(scale);
  }
  engine::Destroy(copy.Get());
}

void TapField::ChangeLineDirection() {
  MainLine* line = MainLine::Instance();
  // A turn still waiting when the line died (or revived) is dropped.
  if (!line || !line->Started || line->Stopped || line->StopAnimation) return;
  engine::Transform* t = line->GetTransform();
  const engine::Vector3 forward = t->Forward();
  // The line moves a whole frame at a time, so it stands past the centre by now: the turn goes
  // where it crossed the centre and the distance run since goes along the new heading. A line put
  // elsewhere meanwhile (farther than a frame's run) just turns.
  const float overshoot = engine::Vector3::Dot(t->Position() - GetTransform()->Position(), forward);
  const float speed = line->PlayerSpeed * 5;
  const bool carry = speed > 0 && overshoot > 0 && overshoot <= speed * engine::Time::MaximumDeltaTime() + 1;
  line->TurnAt(carry ? overshoot / speed : 0.0);
}

void TapField::OnTriggerEnter(engine::Collider& other) {
  if (!isAuto || !autoTrigger || tapped || !other.CompareTag("line")) return;
  MainLine* line = MainLine::Instance();
  if (!line) return;
  engine::Transform* lt = line->GetTransform();
  // Along the line's way: a centre it has passed already is due now.
  const float ahead = engine::Vector3::Dot(GetTransform()->Position() - lt->Position(), lt->Forward());
  float t = ahead / (line->PlayerSpeed * 5);
  // Trigger callbacks run on the physics clock, which trails the frame clock by up to a step,
  // while the line stands where the last frame left it: count the wait from that frame's time.
  if (engine::Time::InFixedStep() && lastFrameTime_ >= 0)
    t -= static_cast<float>(engine::Time::GameTime() - lastFrameTime_);
  if (t > 0)
    Invoke(&TapField::ChangeLineDirection, t);
  else
    ChangeLineDirection();
}

void TapField::StopListening() {
  if (!listening_) return;
  listening_ = false;
  if (MainLine* line = MainLine::Instance()) line->OnTurn.Remove(this, &TapField::Trigger);
}

void TapField::OnDestroy() {
  StopListening();
}

void TapField::Reflect(engine::TypeBuilder<TapField>& t) {
  t.Field("spriteRenderer", &TapField::spriteRenderer)
      .Field("defaultSprite", &TapField::defaultSprite)
      .Field("defaultMaterial", &TapField::defaultMaterial)
      .Field("visibleTime", &TapField::visibleTime)
      .Field("tapTime", &TapField::tapTime)
      .Field("tapDistance", &TapField::tapDistance)
      .Field("colorIndex", &TapField::colorIndex)
      .Field("hasLine", &TapField::hasLine)
      .Field("tapped", &TapField::tapped)
      .Field("auto", &TapField::isAuto)
      .Field("noEffect", &TapField::noEffect)
      .Method("ChangeLineDirection", &TapField::ChangeLineDirection);
}

}  // namespace Veltor
