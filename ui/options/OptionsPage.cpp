/*
 * Opens and closes an options page by cross-fading it with returnPage, with open_ guarding against
 * a repeated call. Opening also starts a routine that selects the first control once the fade is
 * over. Update and LateUpdate work as a pair, so that Escape closes an expanded drop-down list
 * before it closes the page.
 */
#include "ui/options/OptionsPage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Routine.h"
#include "engine/input/Input.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "ui/transitions/FunctionHelperPages.h"

namespace Veltor::NewUI {

OptionsPage* OptionsPage::Instance() {
  // The search covers inactive objects too, since a page that has not been shown yet has not
  // registered itself in Awake.
  if (!instance_) instance_ = engine::FindObjectOfType<OptionsPage>(true);
  return instance_;
}

bool OptionsPage::AnyOpen() {
  for (OptionsPage* page : engine::FindObjectsOfType<OptionsPage>(true))
    if (page->IsOpen()) return true;
  return false;
}

void OptionsPage::Awake() {
  if (!instance_) instance_ = this;
  if (!pageGroup) pageGroup = GetGameObject()->GetComponent<engine::CanvasGroup>();
}

void OptionsPage::OnDestroy() {
  // With several pages, destroying another one must leave the registered instance in place.
  if (instance_.Get() == this) instance_ = nullptr;
}

void OptionsPage::Start() {
  // A page that starts open needs no transition, just the state and the selection.
  if (openOnStart && !open_) {
    open_ = true;
    StartRoutine(SelectWhenShown());
  }
}

void OptionsPage::Open() {
  if (open_) return;
  open_ = true;
  FunctionHelperPages::DoPageTransition({returnPage}, {pageGroup}, fadeDuration);
  if (GetGameObject()->ActiveInHierarchy()) StartRoutine(SelectWhenShown());
}

void OptionsPage::Close() {
  if (!open_) return;
  open_ = false;
  FunctionHelperPages::DoPageTransition({pageGroup}, {returnPage}, fadeDuration);
  // Listeners run after open_ is cleared, so they find the page closed and may open it again.
  closed.Invoke();
  onClosed.Invoke();
}

void OptionsPage::SetAccentColor(engine::Color color) {
  color.a = 1;
  for (const auto& fill : accentFills)
    if (fill) fill->color = color;
  // Texts are 35% nearer to white than the fills: a channel of 0.2 becomes 0.48.
  const engine::Color text = engine::Color::Lerp(color, engine::Color::White(), 0.35f);
  for (const auto& label : accentTexts)
    if (label) label->color = text;
}

engine::Routine OptionsPage::SelectWhenShown() {
  // Once the fade-in has given the controls back their states.
  co_await engine::RealSeconds(fadeDuration * 2 + FunctionHelperPages::FADE_IN_DELAY);
  engine::EventSystem* events = engine::EventSystem::Current();
  if (events && firstSelected && firstSelected->IsInteractable())
    events->SetSelectedGameObject(firstSelected->GetGameObject());
}

bool OptionsPage::ListOpen() const {
  for (engine::Dropdown* dropdown : GetGameObject()->GetComponentsInChildren<engine::Dropdown>())
    if (dropdown->IsExpanded()) return true;
  return false;
}

void OptionsPage::Update() {
  // Escape that closed a drop-down's list belongs to the list.
  if (open_ && !listWasOpen_ && engine::Input::GetKeyDown(engine::KeyCode::Escape)) Close();
}

void OptionsPage::LateUpdate() {
  // Recorded at the end of the frame, so the next Update still knows of a list that Escape has
  // just collapsed.
  listWasOpen_ = ListOpen();
}

}  // namespace Veltor::NewUI
