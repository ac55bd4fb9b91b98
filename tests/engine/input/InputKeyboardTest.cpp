// Keyboard events in order, text, composition, wheel, clipboard and key names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60;

// Each test starts and ends with empty input state and no platform hooks. Clearing the hooks in
// TearDown matters because a test may install lambdas that capture its local variables by
// reference, and those must not be called after the test returns.
class InputKeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FrameLoop::ResetWorld();
    Input::Install();
    Input::Reset();
    Input::SetPlatform({});
  }
  void TearDown() override {
    Input::Reset();
    Input::SetPlatform({});
    FrameLoop::ResetWorld();
  }
  // The frame's keyboard events as "key" / "+key" (repeat) / "'text'".
  static std::vector<std::string> Frame() {
    // Injected events become visible when a frame runs, so the frame has to come before the list
    // is read.
    FrameLoop::RunFrame(kFrame);
    std::vector<std::string> out;
    // An entry with KeyCode::None carries text and is put in quotes, which keeps typed text
    // distinct from a key name: 'c' is text, Backspace is a key.
    for (const KeyboardEvent& e : Input::KeyboardEvents())
      out.push_back(e.key == KeyCode::None ? "'" + e.text + "'" : (e.repeat ? "+" : "") + Input::KeyName(e.key));
    return out;
  }
};

TEST_F(InputKeyboardTest, KeysRepeatsAndTextKeepTheirOrderWithinAFrame) {
  Input::InjectText("ab");
  Input::InjectKey(KeyCode::Backspace, true, 0);
  Input::InjectKeyRepeat(KeyCode::Backspace, 0);
  Input::InjectText("c");
  EXPECT_EQ(Frame(), (std::vector<std::string>{"'ab'", "Backspace", "+Backspace", "'c'"}));
  // The two pieces of text stay separate in the event list because keys lie between them, yet
  // InputString joins them for the frame.
  EXPECT_EQ(Input::InputString(), "abc");
  // Nothing new: the list empties; the held key does not press again.
  EXPECT_TRUE(Frame().empty());
  EXPECT_TRUE(Input::GetKey(KeyCode::Backspace));
}

// No press comes first, so there is no held key for the repeat to belong to and the list stays
// empty.
TEST_F(InputKeyboardTest, RepeatOfAKeyNotHeldIsDropped) {
  Input::InjectKeyRepeat(KeyCode::Delete, 0);
  EXPECT_TRUE(Frame().empty());
}

TEST_F(InputKeyboardTest, RepeatWaitsBehindTheReleaseAndPressOfItsKey) {
  // Press, release and press again between two frames: the second press and its repeat belong to
  // the next frame, after the release has been seen.
  Input::InjectKey(KeyCode::A, true, 0);
  Input::InjectKey(KeyCode::A, false, 0);
  Input::InjectKey(KeyCode::A, true, 0);
  Input::InjectKeyRepeat(KeyCode::A, 0);
  EXPECT_EQ(Frame(), (std::vector<std::string>{"A"}));
  EXPECT_TRUE(Frame().empty());  // the release
  // A release adds no entry to the event list, so the empty frame above is confirmed through
  // GetKeyUp instead.
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
  EXPECT_EQ(Frame(), (std::vector<std::string>{"A", "+A"}));
}

TEST_F(InputKeyboardTest, CompositionLastsUntilTextIsCommitted) {
  Input::InjectComposition("ni", 2);
  Frame();
  EXPECT_EQ(Input::CompositionString(), "ni");
  EXPECT_EQ(Input::CompositionCursor(), 2);
  Frame();
  EXPECT_EQ(Input::CompositionString(), "ni");  // it stays while the IME holds it
  // Committing text ends the composition without a separate call to clear it, and the committed
  // text arrives in that same frame.
  Input::InjectText("你");
  Frame();
  EXPECT_EQ(Input::CompositionString(), "");
  EXPECT_EQ(Input::InputString(), "你");
}

// The two injections sum per axis: x is 0 + 0.5 = 0.5 and y is 1 + 2 = 3. The next frame has no
// wheel events and reads 0.
TEST_F(InputKeyboardTest, WheelStepsAddUpWithinAFrameAndClearAfter) {
  Input::InjectScroll({0, 1});
  Input::InjectScroll({0.5f, 2});
  Frame();
  EXPECT_FLOAT_EQ(Input::MouseScrollDelta().x, 0.5f);
  EXPECT_FLOAT_EQ(Input::MouseScrollDelta().y, 3);
  Frame();
  EXPECT_FLOAT_EQ(Input::MouseScrollDelta().y, 0);
}

TEST_F(InputKeyboardTest, ClipboardUsesThePlatformWhenInstalled) {
  // With no hooks installed, the clipboard still works from a value kept by Input.
  Input::SetClipboard("local");
  EXPECT_EQ(Input::Clipboard(), "local");
  std::string system = "system";
  std::vector<std::pair<bool, Rect>> textInput;
  InputPlatform p;
  // The hooks capture locals by reference, so the test sees writes made through them directly in
  // system and textInput.
  p.getClipboard = [&] { return system; };
  p.setClipboard = [&](const std::string& s) { system = s; };
  p.textInput = [&](bool on, Rect r) { textInput.push_back({on, r}); };
  Input::SetPlatform(p);
  EXPECT_EQ(Input::Clipboard(), "system");
  Input::SetClipboard("copied");
  EXPECT_EQ(system, "copied");
  Input::SetTextInputActive(true, {1, 2, 3, 4});
  EXPECT_TRUE(Input::TextInputActive());
  Input::SetTextInputActive(false);
  // Stops the test on a wrong count, since the checks below index both entries.
  ASSERT_EQ(textInput.size(), 2u);
  EXPECT_TRUE(textInput[0].first);
  EXPECT_EQ(textInput[0].second, (Rect{1, 2, 3, 4}));
  EXPECT_FALSE(textInput[1].first);
}

TEST_F(InputKeyboardTest, KeyNamesRoundTrip) {
  for (KeyCode k : {KeyCode::Return, KeyCode::A, KeyCode::Z, KeyCode::Alpha7, KeyCode::F12, KeyCode::Tab,
                    KeyCode::GamepadDpadLeft, KeyCode::Delete})
    EXPECT_EQ(Input::KeyFromName(Input::KeyName(k)), k) << Input::KeyName(k);
  // An unknown name gives KeyCode::None and not an error.
  EXPECT_EQ(Input::KeyFromName("Enter?"), KeyCode::None);
  EXPECT_EQ(Input::KeyName(KeyCode::Alpha0), "Alpha0");
}

}  // namespace
}  // namespace engine
