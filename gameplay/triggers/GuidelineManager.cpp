/*
 * Start gathers the enabled tap fields below the holder, joins neighbours with guide lines, then
 * initialises and colours each field, adding a trigger box in autoplay. It also listens for the
 * line's start, at which taps are switched off. The autoplay choice, the listener tokens and the
 * scene-load flag are static, so all managers share them.
 */
#include "gameplay/triggers/GuidelineManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/line/MainLine.h"
#include "gameplay/line/WorldResetHook.h"

namespace Veltor {
namespace {
const engine::Logger kLog("GuidelineManager");
}  // namespace

const WorldResetHook GuidelineManager::resetHook_("GuidelineManager", [] { ResetWorldState(); });

void GuidelineManager::Start() {
  // The shared choice can only turn autoplay on here; an authored true stays when it is false.
  if (autoplayAll_) isAuto = true;
  if (!guidelineHolder) return;
  linePrefab = engine::Resources::Load<engine::Template>(FieldLinePath);
  for (TapField* f : guidelineHolder->GetGameObject()->GetComponentsInChildren<TapField>(false))
    if (f->IsActiveAndEnabled()) tapFields.emplace_back(f);
  for (size_t i = 0; i < tapFields.size(); ++i) {
    TapField* field = tapFields[i].Get();
    if (!field) continue;
    // The guide line becomes a child of the field, so it must exist before InitField collects the
    // child sprites; otherwise it would not be hidden and shown with the field. The last field has
    // no successor to join.
    if (i + 1 < tapFields.size() && field->hasLine && tapFields[i + 1]) GenerateLine(*field, *tapFields[i + 1]);
    field->InitField(isAuto);
    field->SetColor(colorPresets);
    if (isAuto) field->AddTrigger({1, 1, 5});
  }
  MainLine* line = MainLine::Instance();
  if (!line) {
    kLog.Warning("no line player in the scene");
    return;
  }
  // Listeners of another (destroyed) line are gone with it.
  if (disallowLine_.Get() != line) {
    disallowTokens_.clear();
    disallowLine_ = line;
  }
  // The token is kept so that DisallowLineClick can take this listener off again.
  disallowTokens_.push_back(line->OnStart.Add([] { DisallowLineClick(); }));
}

void GuidelineManager::DisallowLineClick() {
  MainLine* line = MainLine::Instance();
  if (!line) return;
  line->allowClick = false;
  // Every manager's listener does the same, so the first call takes them all off.
  if (disallowLine_.Get() == line)
    for (engine::EventToken t : disallowTokens_) line->OnStart.Remove(t);
  disallowTokens_.clear();
}

void GuidelineManager::GenerateLine(TapField& first, TapField& second) {
  const engine::Vector3 a = first.GetTransform()->Position();
  const engine::Vector3 b = second.GetTransform()->Position();
  const engine::Vector3 d = b - a;
  // Fields 10 apart with the default gap of 0.2 give 10 - 0.4 - 1.5 = 8.1; fields 1.5 apart give
  // -0.4 and get no line.
  const float length = d.Magnitude() - 2 * lineGap - 1.5f;
  if (length <= 0) return;
  if (!linePrefab) {
    kLog.Error(std::string("no guide line template (\"") + FieldLinePath + "\")");
    return;
  }
  engine::GameObject* line = engine::Instantiate(
      *linePrefab, (a + b) * 0.5f, engine::Quaternion::LookRotation(d) * engine::Quaternion::Euler(90, 0, 90));
  line->GetTransform()->SetLocalScale({length, 0.15f, 1});
  line->GetTransform()->SetParent(first.GetTransform(), true);
  // A bad index leaves the template's own colour; Start's later SetColor call on the same field
  // logs it.
  if (first.colorIndex < 0 || first.colorIndex >= static_cast<int>(colorPresets.size())) return;
  if (auto* sprite = line->GetComponentInChildren<engine::SpriteRenderer>(true))
    sprite->color = colorPresets[first.colorIndex];
}

void GuidelineManager::SetAutoplayAll(bool autoplay) {
  autoplayAll_ = autoplay;
  HookSceneLoads();
  if (autoplay)
    for (GuidelineManager* m : engine::FindObjectsOfType<GuidelineManager>(true)) m->isAuto = true;
}

void GuidelineManager::HookSceneLoads() {
  if (sceneLoadsHooked_) return;
  sceneLoadsHooked_ = true;
  // The listener is added once and tests the choice at each load, so turning autoplay off needs no
  // removal.
  engine::SceneManager::SceneLoaded().Add([](engine::Scene*) {
    if (!autoplayAll_) return;
    for (GuidelineManager* m : engine::FindObjectsOfType<GuidelineManager>(true)) m->isAuto = true;
  });
}

void GuidelineManager::ResetWorldState() {
  disallowTokens_.clear();
  disallowLine_ = nullptr;
  // The world's reset dropped every scene-load listener.
  sceneLoadsHooked_ = false;
  // With autoplay off, hooking waits for the next SetAutoplayAll call.
  if (autoplayAll_) HookSceneLoads();
}

void GuidelineManager::Reflect(engine::TypeBuilder<GuidelineManager>& t) {
  t.Field("guidelineHolder", &GuidelineManager::guidelineHolder)
      .Field("lineGap", &GuidelineManager::lineGap)
      .Field("drawLine", &GuidelineManager::drawLine)
      .Field("auto", &GuidelineManager::isAuto)
      .Field("colorPresets", &GuidelineManager::colorPresets)
      .Field("tapFields", &GuidelineManager::tapFields);
}

}  // namespace Veltor
