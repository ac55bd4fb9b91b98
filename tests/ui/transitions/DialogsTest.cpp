// The dialog components as the menu and the loading page use them: their templates, the message and
// welcome windows' timelines, the quit question's keys, quitting, and the folding option column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../loading/LoadingFixture.h"
#include "engine/core/Application.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/pages/LevelPages.h"
#include "storage/FunctionHelper.h"
#include "storage/GameLanguageManager.h"
#include "ui/loading/LoadingPageController.h"
#include "ui/transitions/MessageWindow.h"
#include "ui/transitions/OptionsShowUp.h"
#include "ui/transitions/PageTransition.h"
#include "ui/transitions/Quit.h"
#include "ui/transitions/QuitAsk.h"
#include "ui/transitions/WelcomeWindow.h"

namespace loading_test {
namespace {

using namespace Veltor::NewUI;

// Adds to the loading fixture what a dialog needs to live in: an event system for selection and
// keys, and a canvas as the parent of whatever the tests build. Dialogs come either from their
// templates through Make or piece by piece through Element.
class DialogFixture : public LoadingFixture {
 protected:
  void SetUp() override {
    LoadingFixture::SetUp();
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    canvas_ = engine::GameObject::Create("Canvas");
    canvas_->AddComponent<engine::RectTransform>();
    canvas_->AddComponent<engine::Canvas>();
  }
  // Gives null when the template can't be loaded, so that a test can stop at an assertion instead
  // of instantiating nothing.
  engine::GameObject* Make(const std::string& path) {
    auto made = engine::Resources::Load<engine::Template>(path);
    if (!made) return nullptr;
    return engine::Instantiate(*made, canvas_->GetTransform());
  }
  // Makes a named object under the given parent, or directly under the canvas when there is none.
  // The returned transform leads to the object, to which callers add the component they need.
  engine::RectTransform* Element(const std::string& name, engine::GameObject* parent = nullptr) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->GetTransform()->SetParent((parent ? parent : canvas_)->GetTransform(), false);
    return go->AddComponent<engine::RectTransform>();
  }
  // Runs one frame with the key down and then queues the release without running another. The
  // release is seen in the next frame the test runs, which is why some tests run an extra frame
  // after a press.
  static void PressKey(engine::KeyCode key) {
    engine::Input::InjectKey(key, true, engine::Time::UnscaledTime());
    engine::FrameLoop::RunFrame(kFrame);
    engine::Input::InjectKey(key, false, engine::Time::UnscaledTime());
  }

  engine::GameObject* canvas_ = nullptr;
};

using DialogTemplates = DialogFixture;

// Takes the error count before building anything and compares it at the end, so a template that
// builds but logs a complaint fails as well.
TEST_F(DialogTemplates, EachTemplateBuildsWithEveryReferenceInPlace) {
  const int errors = log_.Count(engine::LogLevel::Error);
  engine::GameObject* quit = Make("Prefabs/QuitAsk");
  ASSERT_NE(quit, nullptr);
  auto* ask = quit->GetComponent<QuitAsk>();
  ASSERT_NE(ask, nullptr);
  EXPECT_TRUE(ask->Transiter);
  EXPECT_TRUE(ask->firstSelected);
  EXPECT_EQ(ask->cancelEvent.persistentCalls.size(), 2u);
  // Asserted, not just expected, because the next line indexes the list. The group in it is the
  // question itself, which must start inactive.
  ASSERT_EQ(ask->Transiter->fadeOutCanvasGroups.size(), 1u);
  EXPECT_FALSE(ask->Transiter->fadeOutCanvasGroups[0]->GetGameObject()->ActiveSelf());

  engine::GameObject* notice = Make("Prefabs/MessageWindow");
  ASSERT_NE(notice, nullptr);
  auto* window = notice->GetComponent<MessageWindow>();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->canvasGroup && window->windowObject && window->messageImage && window->messageText);
  // A waiting message window must let clicks through to whatever is beneath it.
  EXPECT_FALSE(window->canvasGroup->blocksRaycasts);

  // This test does not build the loading page; it checks the instance that is already there.
  LoadingPageController* page = LoadingPageController::Instance();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->page && page->group && page->background && page->progress && page->progressBackground &&
              page->progressText && page->failureWindow);
  EXPECT_EQ(page->progress->type, engine::Image::Type::Filled);
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), errors);
}

using MessageWindowTest = DialogFixture;

// Follows one message through its whole timeline: 0.4 s sliding in, 2 s staying and 0.4 s sliding
// out, 2.8 s in all. The listed button is locked from the call to ShowWindow until the window is
// gone.
TEST_F(MessageWindowTest, SlidesInStaysSlidesOutAndUnlocksWhatItLocked) {
  engine::GameObject* notice = Make("Prefabs/MessageWindow");
  ASSERT_NE(notice, nullptr);
  auto* window = notice->GetComponent<MessageWindow>();
  auto* lockedButton = Element("Login")->GetGameObject()->AddComponent<engine::Button>();
  window->setInteractableObjects = {lockedButton};
  window->duration = 0.4f;
  window->stayDuration = 2;
  double shownAt = -1, doneAt = -1;
  const double start = engine::Time::GameTime();
  // The two callbacks note the game time since the call, first when the window is fully in and
  // then when it is fully out. They write to locals, so the test has to outlast the window.
  window->ShowWindow(
      nullptr, "loading.failed", [&] { shownAt = engine::Time::GameTime() - start; },
      [&] { doneAt = engine::Time::GameTime() - start; });
  // The text, the lock and the hidden position are all in place as soon as the call returns,
  // before any frame has run.
  EXPECT_EQ(window->messageText->text, "This level couldn't be loaded.");
  EXPECT_FALSE(lockedButton->interactable);
  EXPECT_EQ(window->windowObject->anchoredPosition, window->hiddenPosition);
  ASSERT_TRUE(RunUntil([&] { return shownAt >= 0; }, 1));
  // A callback can only come on a frame, so it may be up to one frame late. The end at 2.8 s is
  // allowed two.
  EXPECT_NEAR(shownAt, 0.4, kFrame + 1e-6);
  EXPECT_EQ(window->windowObject->anchoredPosition, window->shownPosition);
  EXPECT_EQ(window->canvasGroup->alpha, 1);
  // Brings the time to about 2.3 s, shortly before the stay ends at 2.4 s, so the window must
  // still be opaque and the button locked.
  Run(1.9);
  EXPECT_FALSE(lockedButton->interactable);
  EXPECT_EQ(window->canvasGroup->alpha, 1);
  ASSERT_TRUE(RunUntil([&] { return doneAt >= 0; }, 1));
  EXPECT_NEAR(doneAt, 2.8, 2 * kFrame + 1e-6);
  EXPECT_TRUE(lockedButton->interactable);
  EXPECT_FALSE(window->IsShowing());
  EXPECT_EQ(window->canvasGroup->alpha, 0);
  EXPECT_EQ(window->messageText->text, "");
}

// With no window in the scene, Instance falls back to the loading page's own. Once the scene has
// one, that one is given, although the loading page's still exists.
TEST_F(MessageWindowTest, TheScenesWindowComesBeforeTheLoadingPagesOwn) {
  LoadingPageController* page = LoadingPageController::Instance();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(MessageWindow::Instance(), page->failureWindow.Get());
  engine::GameObject* notice = Make("Prefabs/MessageWindow");
  EXPECT_EQ(MessageWindow::Instance(), notice->GetComponent<MessageWindow>());
}

// The greeted flag and the user name are static and outlive a test's objects, so both are cleared
// before and after each test; otherwise one greeting would silence the later tests.
class WelcomeWindowTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    WelcomeWindow::Showed = false;
    FunctionHelper::UserName.clear();
  }
  void TearDown() override {
    WelcomeWindow::Showed = false;
    FunctionHelper::UserName.clear();
    DialogFixture::TearDown();
  }
  // Builds the window by hand, with the root serving as both the faded group and the moving
  // object. The times are short: 0.2 s in, 1 s staying and 0.2 s out, 1.4 s together.
  WelcomeWindow* Window() {
    engine::RectTransform* root = Element("Welcome");
    auto* window = root->GetGameObject()->AddComponent<WelcomeWindow>();
    window->canvasGroup = root->GetGameObject()->AddComponent<engine::CanvasGroup>();
    window->windowObject = root;
    window->welcomeText = Element("Text", root->GetGameObject())->GetGameObject()->AddComponent<engine::Text>();
    window->duration = 0.2f;
    window->stayDuration = 1;
    return window;
  }
};

TEST_F(WelcomeWindowTest, GreetsOncePerRunEvenWhenTheMenuComesBack) {
  FunctionHelper::UserName = "Mira";
  WelcomeWindow* first = Window();
  first->Welcome();
  // Past the 0.2 s slide and within the stay, so the greeting is on show. The next two seconds go
  // well beyond the end, where the text is cleared.
  Run(0.35);
  EXPECT_EQ(first->welcomeText->text, "Mira\n" + GameLanguageManager::GetText("login.welcome"));
  Run(2);
  EXPECT_EQ(first->welcomeText->text, "");
  // A new component, as a reloaded menu would have. What stops it is the static flag, not anything
  // the first window kept.
  WelcomeWindow* second = Window();
  second->Welcome();
  Run(0.5);
  EXPECT_EQ(second->welcomeText->text, "");
  EXPECT_EQ(second->canvasGroup->alpha, 0);
}

// Starts the greeting directly, without going through Welcome, and finds the text set before any
// frame runs. A name of nothing but spaces and tabs counts as blank, not just an empty one.
TEST_F(WelcomeWindowTest, ABlankNameIsGreetedAsUser) {
  FunctionHelper::UserName = "  \t";
  WelcomeWindow* window = Window();
  window->StartWelcome();
  EXPECT_EQ(window->welcomeText->text, "user\n" + GameLanguageManager::GetText("login.welcome"));
}

// A level page covered by the quit question from the template.
class QuitAskTest : public DialogFixture {
 protected:
  // The transition's lists are named from the cancelling side: the question fades out and the
  // level page fades in. Opening the question runs the same lists the other way round.
  void SetUp() override {
    DialogFixture::SetUp();
    engine::RectTransform* page = Element("LevelPage");
    levelPage_ = page->GetGameObject()->AddComponent<engine::CanvasGroup>();
    play_ = Element("Play", page->GetGameObject())->GetGameObject()->AddComponent<engine::Button>();
    engine::GameObject* made = Make("Prefabs/QuitAsk");
    // A fatal failure here also keeps the test's body from running, so the pointers set below are
    // never used while null.
    ASSERT_NE(made, nullptr);
    ask_ = made->GetComponent<QuitAsk>();
    ask_->Transiter->fadeInCanvasGroups = {levelPage_};
    question_ = ask_->Transiter->fadeOutCanvasGroups[0].Get();
  }
  QuitAsk* ask_ = nullptr;
  engine::CanvasGroup* levelPage_ = nullptr;
  engine::CanvasGroup* question_ = nullptr;
  engine::Button* play_ = nullptr;
};

// Faded turns true on the press itself, long before the fade is over, so it tells which way the
// question is going and not whether it has arrived. A press during the fade must not turn it
// round; once the question is fully shown, the same key cancels it.
TEST_F(QuitAskTest, TheBackKeyOpensItOnceAndClosesItWhenFullyShown) {
  PressKey(engine::KeyCode::Escape);
  EXPECT_TRUE(ask_->Faded);
  EXPECT_TRUE(question_->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(play_->interactable);
  Run(0.1);
  PressKey(engine::KeyCode::Escape);  // still fading in: ignored
  EXPECT_TRUE(ask_->Faded);
  Run(0.6);
  EXPECT_EQ(question_->alpha, 1);
  // The covered page ends up inactive, and its button was locked from the first press, so it can't
  // be played while it fades.
  EXPECT_FALSE(levelPage_->GetGameObject()->ActiveSelf());
  EXPECT_EQ(engine::EventSystem::Current()->CurrentSelectedGameObject(), ask_->firstSelected->GetGameObject());
  PressKey(engine::KeyCode::Escape);  // as the cancel button does
  EXPECT_FALSE(ask_->Faded);
  Run(0.6);
  EXPECT_FALSE(question_->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(levelPage_->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(play_->interactable);
}

// Goes through the question with keys alone. The cancelling choice is not what the arrow leads to:
// focus starts on the first selected button and one step right reaches QuitButton.
TEST_F(QuitAskTest, TheKeyboardReachesBothButtonsAndEnterOnQuitEndsTheGame) {
  ASSERT_TRUE(ask_->Open());
  Run(0.6);
  engine::EventSystem* events = engine::EventSystem::Current();
  ASSERT_EQ(events->CurrentSelectedGameObject(), ask_->firstSelected->GetGameObject());
  PressKey(engine::KeyCode::RightArrow);
  engine::FrameLoop::RunFrame(kFrame);
  ASSERT_NE(events->CurrentSelectedGameObject(), nullptr);
  EXPECT_EQ(events->CurrentSelectedGameObject()->Name(), "QuitButton");
  EXPECT_FALSE(engine::Application::IsQuitRequested());
  PressKey(engine::KeyCode::Return);
  engine::FrameLoop::RunFrame(kFrame);
  EXPECT_TRUE(engine::Application::IsQuitRequested());
  // The request is process-wide, so it is taken back before the next test runs.
  engine::Application::ResetQuit();
}

// Two conditions each keep the question closed: a loading page that reports it is busy, and a
// level page that is inactive. After both are lifted, Open succeeds once and then returns false
// because the question is already open.
TEST_F(QuitAskTest, TheBackKeyIsLeftAloneWhileLoadingOrWhenThePageIsCovered) {
  struct FakeLoading : Veltor::LevelPages::LoadingPage {
    bool IsLoading() const override { return true; }
  } loading;
  Veltor::LevelPages::SetLoading(ask_, &loading);
  PressKey(engine::KeyCode::Escape);
  EXPECT_FALSE(ask_->Faded);
  // The stub is a local, so it has to be unregistered before the test ends and leaves a dangling
  // pointer.
  Veltor::LevelPages::SetLoading(nullptr, nullptr);

  levelPage_->GetGameObject()->SetActive(false);  // another page (options) is in front
  PressKey(engine::KeyCode::Escape);
  EXPECT_FALSE(ask_->Faded);
  levelPage_->GetGameObject()->SetActive(true);
  EXPECT_TRUE(ask_->Open());
  EXPECT_FALSE(ask_->Open());
}

// Looks on both sides of the 0.5 s wait: nothing at 0.45 s, exactly one cancel at 0.55 s. The
// listener is added beside the calls the template already carries.
TEST_F(QuitAskTest, LaterInvokeRaisesTheCancelAfterItsWait) {
  int cancels = 0;
  ask_->cancelEvent.AddListener([&] { ++cancels; });
  ask_->LaterInvoke(0.5f);
  Run(0.45);
  EXPECT_EQ(cancels, 0);
  Run(0.1);
  EXPECT_EQ(cancels, 1);
}

// The value is set without an explicit save, so it can be on disk only if quitting put it there.
TEST_F(DialogTemplates, QuittingSavesTheStoreFirst) {
  engine::Prefs::SetInt("quit.test", 7);
  Quit::QuitTheGame();
  EXPECT_TRUE(engine::Application::IsQuitRequested());
  engine::Application::ResetQuit();
  // What was saved is on disk: a second store on the same file sees it.
  std::string error;
  auto other = engine::PrefStore::OpenReadOnly(engine::Prefs::Store().Path(), error);
  ASSERT_TRUE(other) << error;
  EXPECT_EQ(other->GetInt("quit.test", 0), 7);
}

// Five buttons, 0.05 s apart, 0.3 s each: the last starts 0.2 s after the press, the column is
// usable again 0.5 s after it.
class OptionsShowUpTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    engine::RectTransform* column = Element("Column");
    show_ = column->GetGameObject()->AddComponent<OptionsShowUp>();
    show_->option = Element("Toggle")->GetGameObject()->AddComponent<engine::Button>();
    show_->fold = Element("Fold")->GetGameObject()->AddComponent<engine::Image>();
    show_->unfold = Element("Unfold")->GetGameObject()->AddComponent<engine::Image>();
    for (int i = 0; i < 5; ++i)
      show_->options.push_back(Element("Option" + std::to_string(i))->GetGameObject()->AddComponent<engine::Button>());
    // The x of a folded button and of an unfolded one, in that order.
    show_->positions = {300, 0};
    show_->duration = 0.3f;
    show_->gap = 0.05f;
    // One frame lets the component start and put its buttons in the folded place before a test
    // looks at them.
    engine::FrameLoop::RunFrame(kFrame);
  }
  float X(int i) const { return show_->options[i]->GetComponent<engine::RectTransform>()->anchoredPosition.x; }
  OptionsShowUp* show_ = nullptr;
};

// Checks just before and just after the turning points. One frame short of 0.2 s the first button
// has moved and the last has not; two frames short of 0.5 s the toggle is still locked; three
// frames later it is free and the last button is exactly at 0.
TEST_F(OptionsShowUpTest, UnfoldsWithAStaggerAndLocksTheColumnMeanwhile) {
  EXPECT_EQ(X(4), 300);
  EXPECT_FALSE(show_->fold->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(show_->unfold->GetGameObject()->ActiveSelf());
  show_->SetState();
  EXPECT_TRUE(show_->IsUnfolded);
  EXPECT_TRUE(show_->fold->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(show_->option->interactable);
  Run(0.2 - kFrame);
  EXPECT_LT(X(0), 300);
  EXPECT_EQ(X(4), 300);
  Run(0.3 - kFrame);
  EXPECT_FALSE(show_->option->interactable);
  Run(3 * kFrame);
  EXPECT_TRUE(show_->option->interactable);
  EXPECT_TRUE(show_->options[4]->interactable);
  EXPECT_EQ(X(4), 0);

  show_->SetState();
  Run(0.6);
  EXPECT_FALSE(show_->IsUnfolded);
  EXPECT_EQ(X(0), 300);
  EXPECT_TRUE(show_->option->interactable);
  // Folded options are locked as well as moved away, so they can't be used from where they wait.
  EXPECT_FALSE(show_->options[0]->interactable);
}

// At 0.1 s the first buttons are sliding and the last ones, due at 0.15 s and 0.2 s, have not
// begun. Those pending starts must be dropped on the second press, or they would carry their
// buttons out again after the fold.
TEST_F(OptionsShowUpTest, APressMidwayTurnsTheColumnBackWithoutLeftoverSlides) {
  show_->SetState();
  Run(0.1);
  show_->SetState();
  Run(0.6);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(X(i), 300) << i;
  EXPECT_TRUE(show_->option->interactable);
}

}  // namespace
}  // namespace loading_test
