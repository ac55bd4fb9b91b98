// The gallery scene driven the way scripts drive it: the UI dump finds the controls, clicks and
// typing through the runner change them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "app/GameRunner.h"
#include "app/GameSetup.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiDump.h"

namespace {

// Runs the UiGallery scene headlessly through GameRunner and reads the screen back as the JSON of
// UiDump. A first short run loads the scene, and its dump gives the rectangles from which the
// click positions are worked out. A second run feeds timed clicks, text and a key into the same
// world, then component state and a fresh dump are checked. The world is reset before and after
// each test.
class UiGalleryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app::GameSetup::Install({true});
    engine::FrameLoop::ResetWorld();
    engine::Input::Reset();
  }
  void TearDown() override { engine::FrameLoop::ResetWorld(); }

  static nlohmann::json Dump() { return nlohmann::json::parse(engine::UiDump::ToJson()); }
  // The centre of an element, in window pixels, from the dump.
  static engine::Vector2 Centre(const nlohmann::json& dump, const std::string& path) {
    for (const auto& e : dump["elements"])
      if (e["path"] == path) {
        const auto& r = e["rect"];
        // The rect is x, y, width, height: [100, 50, 40, 20] gives the centre (120, 60).
        return {r[0].get<float>() + r[2].get<float>() / 2, r[1].get<float>() + r[3].get<float>() / 2};
      }
    // ADD_FAILURE marks the test failed but does not stop it, so a value must still be returned.
    ADD_FAILURE() << "no element " << path;
    return {};
  }
  static app::ScriptedInput Click(double t, engine::Vector2 p) {
    app::ScriptedInput in;
    in.time = t;
    in.kind = app::ScriptedInput::Kind::Click;
    in.position = p;
    return in;
  }
};

TEST_F(UiGalleryTest, EveryControlIsThereAndAnswersClicksAndTyping) {
  engine::LogCapture cap;
  app::RunOptions o;
  o.scene = "UiGallery";
  o.frames = 3;
  app::RunResult r = app::GameRunner::Run(o);
  ASSERT_TRUE(r.loaded);
  EXPECT_EQ(r.errors, 0);
  EXPECT_EQ(r.warnings, 0);
  const nlohmann::json dump = Dump();
  std::set<std::string> types;
  for (const auto& e : dump["elements"]) types.insert(e["type"].get<std::string>());
  for (const char* t : {"Button", "Toggle", "Slider", "Scrollbar", "Dropdown", "InputField", "Text", "Image"})
    EXPECT_TRUE(types.count(t)) << t;

  auto* high = engine::GameObject::Find("ToggleHigh")->GetComponent<engine::Toggle>();
  auto* medium = engine::GameObject::Find("ToggleMedium")->GetComponent<engine::Toggle>();
  auto* email = engine::GameObject::Find("EmailField")->GetComponent<engine::InputField>();
  ASSERT_TRUE(high && medium && email);
  // Medium has to start on, or finding it off at the end would not show that switching High on
  // turned it off.
  EXPECT_TRUE(medium->isOn);
  // No scene is named here: the run goes on in the world already loaded, so the pointers taken
  // above are still the ones to check.
  app::RunOptions drive;
  // The frames must reach past the last input, at 0.2 s.
  drive.frames = 20;
  // Order matters: the click at 0.1 s focuses the field before the text comes at 0.15 s, and
  // Return at 0.2 s ends the editing.
  drive.inputs = {Click(0, Centre(dump, "Canvas/Controls/Quality/ToggleHigh")),
                  Click(0.1, Centre(dump, "Canvas/Fields/EmailField"))};
  app::ScriptedInput typed;
  typed.time = 0.15;
  typed.kind = app::ScriptedInput::Kind::Text;
  typed.text = "me@example.com";
  app::ScriptedInput enter;
  enter.time = 0.2;
  enter.kind = app::ScriptedInput::Kind::Key;
  enter.key = engine::KeyCode::Return;
  drive.inputs.push_back(typed);
  drive.inputs.push_back(enter);
  r = app::GameRunner::Run(drive);
  EXPECT_EQ(r.errors, 0);
  EXPECT_TRUE(high->isOn);
  EXPECT_FALSE(medium->isOn);
  EXPECT_EQ(email->text, "me@example.com");
  EXPECT_FALSE(email->IsFocused());
  // The password is shown, and dumped, only as masks.
  int seen = 0;
  const nlohmann::json after = Dump();
  for (const auto& e : after["elements"])
    if (e["path"] == "Canvas/Fields/PasswordField/Text" || e["path"] == "Canvas/Fields/PasswordField") {
      EXPECT_EQ(e["text"], "*******") << e["path"];
      ++seen;
    }
  // Without this count, a changed path would let the mask check pass with nothing compared.
  EXPECT_EQ(seen, 2);
}

}  // namespace
