/*
 * Runs page transitions frame by frame on a two-page scene and checks which page is active, how
 * opaque it is and which buttons respond at each stage. The fixture builds both pages and wires
 * them into a PageTransition. A test then starts a fade and steps simulated time before comparing
 * alphas, active flags and button flags. Saved button flags live in the static
 * SelectableDictionary, so transitions that overlap share them. Two tests at the end check the
 * colour helpers and need no pages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../loading/LoadingFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/transitions/FunctionHelperPages.h"
#include "ui/transitions/PageTransition.h"

namespace loading_test {
namespace {

using Veltor::NewUI::FunctionHelperPages;
using Veltor::NewUI::PageTransition;

// Two pages under a canvas, each with a usable button and one that was locked before any transition
// (the second page's locked one sits on an inactive object).
class TransitionFixture : public LoadingFixture {
 protected:
  void SetUp() override {
    LoadingFixture::SetUp();
    canvas_ = engine::GameObject::Create("Canvas");
    canvas_->AddComponent<engine::RectTransform>();
    canvas_->AddComponent<engine::Canvas>();
    menu_ = Page("Menu", true);
    options_ = Page("Options", false);
    menuPlay_ = ButtonOn(menu_, "Play", true, true);
    menuLocked_ = ButtonOn(menu_, "Locked", false, true);
    optionsBack_ = ButtonOn(options_, "Back", true, true);
    optionsHidden_ = ButtonOn(options_, "Hidden", false, false);
    auto* go = engine::GameObject::Create("Transition");
    transition_ = go->AddComponent<PageTransition>();
    transition_->fadeInCanvasGroups = {menu_};
    transition_->fadeOutCanvasGroups = {options_};
  }
  // Alpha and active flag are set together, so a hidden page starts inactive at alpha 0 and the
  // transition has to switch on the object as well as fade it.
  engine::CanvasGroup* Page(const std::string& name, bool shown) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->GetTransform()->SetParent(canvas_->GetTransform(), false);
    go->AddComponent<engine::RectTransform>();
    auto* group = go->AddComponent<engine::CanvasGroup>();
    group->alpha = shown ? 1 : 0;
    go->SetActive(shown);
    return group;
  }
  static engine::Button* ButtonOn(engine::CanvasGroup* page, const std::string& name, bool interactable, bool active) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->GetTransform()->SetParent(page->GetTransform(), false);
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::Image>();
    auto* button = go->AddComponent<engine::Button>();
    button->interactable = interactable;
    go->SetActive(active);
    return button;
  }
  // Reads the buttons' own flags and ignores active state and canvas groups, so the button on the
  // inactive object counts too.
  bool AnyUsable() const {
    return menuPlay_->interactable || menuLocked_->interactable || optionsBack_->interactable ||
           optionsHidden_->interactable;
  }

  engine::GameObject* canvas_ = nullptr;
  engine::CanvasGroup* menu_ = nullptr;
  engine::CanvasGroup* options_ = nullptr;
  engine::Button* menuPlay_ = nullptr;
  engine::Button* menuLocked_ = nullptr;
  engine::Button* optionsBack_ = nullptr;
  engine::Button* optionsHidden_ = nullptr;
  PageTransition* transition_ = nullptr;
};

// The parameter is the frame length in seconds.
class PageTransitionTest : public TransitionFixture, public ::testing::WithParamInterface<double> {};

// Forward fades out fadeInCanvasGroups and fades in fadeOutCanvasGroups; every button stays locked
// until the new page is fully in (0.175 s + 0.32 s) and then each gets back exactly its old flag.
TEST_P(PageTransitionTest, LocksEveryButtonUntilTheNewPageIsInThenRestoresEach) {
  const double frame = GetParam();
  transition_->TransitForward();
  // No frame has run yet: the new page is switched on inside the call itself, but its group must
  // not take input while it is still invisible.
  EXPECT_TRUE(options_->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(options_->interactable);
  EXPECT_FALSE(options_->blocksRaycasts);
  // Long frames only push the edges later; two more frames settle everything.
  for (double t = 0; t < 0.495 + 2 * frame; t += frame) {
    // Checks come before the frame is run, so t is the time already played. With 0.25 s frames the
    // loop runs at 0, 0.25, 0.5 and 0.75, and the lock is checked at the first two. The 1e-6 keeps
    // a summed time that lands on an edge out of the check.
    if (t < 0.495 - 1e-6) {
      EXPECT_FALSE(AnyUsable()) << "at " << t;
    }
    if (t < 0.175 - 1e-6) {
      EXPECT_EQ(options_->alpha, 0) << "at " << t;
    }
    // The two fades overlap: the old page stays active up to 0.32 s while the new one may appear
    // from 0.175 s.
    if (t < 0.32 - 1e-6) {
      EXPECT_TRUE(menu_->GetGameObject()->ActiveSelf()) << "at " << t;
    }
    engine::FrameLoop::RunFrame(frame);
  }
  EXPECT_FALSE(menu_->GetGameObject()->ActiveSelf());
  EXPECT_EQ(options_->alpha, 1);
  EXPECT_TRUE(options_->interactable);
  EXPECT_TRUE(options_->blocksRaycasts);
  EXPECT_TRUE(menuPlay_->interactable);
  EXPECT_FALSE(menuLocked_->interactable);
  EXPECT_TRUE(optionsBack_->interactable);
  EXPECT_FALSE(optionsHidden_->interactable);
  // An empty dictionary shows that the saved flags were dropped once they were given back, so the
  // way back starts by saving fresh ones.
  EXPECT_TRUE(FunctionHelperPages::SelectableDictionary.empty());

  transition_->TransitBackward();
  Run(0.495 + 2 * frame, frame);
  EXPECT_TRUE(menu_->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(options_->GetGameObject()->ActiveSelf());
  EXPECT_EQ(menu_->alpha, 1);
  EXPECT_TRUE(menuPlay_->interactable);
  EXPECT_FALSE(menuLocked_->interactable);
}

// The longest frame, 0.25 s, steps right over the 0.175 s edge, while 0.17 s stops just short of
// it.
INSTANTIATE_TEST_SUITE_P(FrameLengths, PageTransitionTest, ::testing::Values(1.0 / 60, 0.05, 0.1, 0.17, 0.25));

using PageTransitionEdges = TransitionFixture;

// After 0.1 s the first transition is still before its 0.175 s edge, so its fade-in has not begun
// when the second takes over. If the second saved the flags again, menuPlay_ would stay locked for
// good.
TEST_F(PageTransitionEdges, ASecondTransitionMidwayKeepsTheFirstSavedFlags) {
  transition_->TransitForward();
  Run(0.1);
  // The buttons are locked now; this transition must not save "locked" as their state.
  transition_->TransitBackward();
  Run(1.0);
  EXPECT_TRUE(menuPlay_->interactable);
  EXPECT_FALSE(menuLocked_->interactable);
  EXPECT_TRUE(optionsBack_->interactable);
  EXPECT_FALSE(optionsHidden_->interactable);
}

TEST_F(PageTransitionEdges, MissingGroupsAreSkippedAndNothingToFadeOutFadesInAtOnce) {
  // A list holding only null counts as nothing to fade out, so the 0.175 s wait falls away and
  // alpha rises in the first frame.
  FunctionHelperPages::DoPageTransition({nullptr}, {nullptr, options_}, 0.32f);
  engine::FrameLoop::RunFrame(kFrame);
  EXPECT_GT(options_->alpha, 0);
  Run(0.4);
  EXPECT_EQ(options_->alpha, 1);
  EXPECT_TRUE(optionsBack_->interactable);
  // The menu was in neither list, so it must be left alone.
  EXPECT_TRUE(menu_->GetGameObject()->ActiveSelf());
}

TEST_F(PageTransitionEdges, NothingToFadeInGivesTheStatesBackAtOnce) {
  // Collecting has to come before disabling, otherwise the locked state would be what is saved.
  // StartFadeIn finds no group to fade and restores the flags within the call, with no frame run.
  FunctionHelperPages::CollectSelectableStates(menu_->GetGameObject());
  FunctionHelperPages::DisableAllSelectables(menu_->GetGameObject());
  FunctionHelperPages::StartFadeIn({nullptr}, 0.32f);
  EXPECT_TRUE(menuPlay_->interactable);
  EXPECT_FALSE(menuLocked_->interactable);
}

TEST_F(PageTransitionEdges, AFadeKilledHalfwayStillLeavesThePageUsable) {
  transition_->TransitForward();
  // At 0.3 s both fades are under way: the old page ends at 0.32 s and the new one began at 0.175
  // s. Killing the tweens must still lead to the end state of both pages.
  Run(0.3);
  engine::Tweens::KillAll();
  Run(0.1);
  EXPECT_EQ(options_->alpha, 1);
  EXPECT_TRUE(options_->interactable);
  EXPECT_TRUE(optionsBack_->interactable);
  EXPECT_FALSE(menu_->GetGameObject()->ActiveSelf());
}

TEST_F(PageTransitionEdges, TheOperationIsDoneOnceTheFadeInHasStarted) {
  auto operation = FunctionHelperPages::DoPageTransition({menu_}, {options_}, 0.32f);
  // The two checks, at 0.15 s and 0.2 s, lie on either side of the 0.175 s start of the fade-in.
  Run(0.15);
  EXPECT_FALSE(operation->IsDone());
  Run(0.05);
  EXPECT_TRUE(operation->IsDone());
}

TEST(PageColours, BlackOrWhiteFollowsTheLuminance) {
  struct Case {
    engine::Color in;
    engine::Color out;
  };
  const engine::Color dark(0.13f, 0.13f, 0.13f, 1), white(1, 1, 1, 1);
  // Greys of 0.69 and 0.71 pin the switch between white and dark to that narrow gap. The input's
  // alpha plays no part: 0.2 still gives an opaque result.
  for (const Case& c : {Case{{1, 1, 0, 1}, dark}, Case{{0, 0, 1, 1}, white}, Case{{1, 1, 1, 0.2f}, dark},
                        Case{{0.69f, 0.69f, 0.69f, 1}, white}, Case{{0.71f, 0.71f, 0.71f, 1}, dark}}) {
    EXPECT_EQ(FunctionHelperPages::GetBlackOrWhiteByColor(c.in), c.out) << c.in.r << " " << c.in.g << " " << c.in.b;
  }
}

TEST(PageColours, AlphaIsKeptOrClamped) {
  engine::GameObject* go = engine::GameObject::Create("Graphic");
  auto* image = go->AddComponent<engine::Image>();
  image->color = engine::Color(0, 0, 0, 0.25f);
  EXPECT_EQ(FunctionHelperPages::AlphaSavedColor(*image, {1, 0.5f, 0, 1}), engine::Color(1, 0.5f, 0, 0.25f));
  EXPECT_EQ(FunctionHelperPages::AlphaResetColor({1, 0.5f, 0, 1}, 1.5f), engine::Color(1, 0.5f, 0, 1));
  EXPECT_EQ(FunctionHelperPages::AlphaResetColor({1, 0.5f, 0, 1}, -2), engine::Color(1, 0.5f, 0, 0));
  // A plain TEST has no fixture to clean up after it, so it resets the world itself.
  engine::FrameLoop::ResetWorld();
}

}  // namespace
}  // namespace loading_test
