// The command line's UI steps: well-formed ones become scripted inputs, malformed ones are refused by name.
#include <gtest/gtest.h>

#include "app/UiScript.h"

namespace app {
namespace {

// UiScript::Parse takes separate lists of click, key and text steps and appends them to one list
// of scripted inputs. They come out clicks first, then keys, then texts, and are not sorted by
// time: Return at 2 s stays ahead of GamepadSouth at 0 s. A malformed step makes it return false
// and fill in the error string.
TEST(UiScriptTest, StepsBecomeScriptedInputs) {
  std::vector<ScriptedInput> out;
  std::string error;
  ASSERT_TRUE(UiScript::Parse({"1.5=100,20.5"}, {"2=Return", "0=GamepadSouth"}, {"3=héllo=x"}, out, error)) << error;
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0].kind, ScriptedInput::Kind::Click);
  EXPECT_DOUBLE_EQ(out[0].time, 1.5);
  EXPECT_FLOAT_EQ(out[0].position.x, 100);
  EXPECT_FLOAT_EQ(out[0].position.y, 20.5f);
  EXPECT_EQ(out[1].key, engine::KeyCode::Return);
  EXPECT_EQ(out[2].key, engine::KeyCode::GamepadSouth);
  EXPECT_EQ(out[3].kind, ScriptedInput::Kind::Text);
  EXPECT_EQ(out[3].text, "héllo=x");  // only the first '=' splits
}

TEST(UiScriptTest, MalformedStepsAreRefusedWithTheirText) {
  struct Case {
    std::vector<std::string> clicks, keys, texts;
    const char* message;
    // The default lets the other cases leave compositions out; only the last one sets it.
    std::vector<std::string> compositions = {};
  };
  // Each case breaks one step: a missing half, a time that is not a number or is negative, or
  // trailing text as in "2y".
  const Case cases[] = {
      {{"1=100"}, {}, {}, "--click-at takes SECONDS=X,Y, got \"1=100\""},
      {{"x=1,2"}, {}, {}, "--click-at takes SECONDS=X,Y, got \"x=1,2\""},
      {{"1=1,2y"}, {}, {}, "--click-at takes SECONDS=X,Y, got \"1=1,2y\""},
      {{"-1=1,2"}, {}, {}, "--click-at takes SECONDS=X,Y, got \"-1=1,2\""},
      {{},
       {"1=Enterr"},
       {},
       "--key-at takes SECONDS=KEY with a key name such as Return, Tab, Escape, A, DownArrow; got \"1=Enterr\""},
      {{}, {}, {"nan=a"}, "--type-at takes SECONDS=TEXT, got \"nan=a\""},
      {{}, {}, {}, "--compose-at takes SECONDS=TEXT, got \"ni\"", {"ni"}},
  };
  for (const Case& c : cases) {
    std::vector<ScriptedInput> out;
    std::string error;
    EXPECT_FALSE(UiScript::Parse(c.clicks, c.keys, c.texts, out, error, c.compositions));
    EXPECT_EQ(error, c.message);
  }
}

}  // namespace
}  // namespace app
