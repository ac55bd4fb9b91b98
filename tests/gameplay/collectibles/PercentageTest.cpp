/*
 * Checks how a percentage sign sets itself up on its first frame from a stored display option, its
 * tenth and its colour. A shown sign gets a sprite, a tint and a new object name; a hidden one has
 * its renderer switched off and keeps its name. Each test therefore writes the option and creates
 * its signs before it lets a frame pass. No line or level is needed, only an empty scene to hold
 * the signs.
 */
#include <string>

#include "LevelFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/collectibles/Percentage.h"

namespace collectibles_test {
namespace {

using Veltor::Percentage;
using P = Percentage::Percent;

// Written straight to the preferences, so the tests can also store values other than 0 and 1 or
// remove the key.
constexpr const char* kOptionKey = "VELTOR_GAME_BOOL_VELTOR:GAME_DISPLAY_PERCENTAGES";

class PercentageTest : public gameplay_test::World {
 protected:
  void SetUp() override {
    World::SetUp();
    if (HasFatalFailure()) return;
    engine::SceneManager::CreateScene("Signs");
  }
  // The renderer and both fields must be in place before the next frame, when the sign reads them.
  // "Sign" is the name that tests look for when nothing should have been renamed.
  Percentage* MakeSign(P percent, Percentage::Colour colour) {
    engine::GameObject* g = engine::GameObject::Create("Sign");
    g->AddComponent<engine::SpriteRenderer>();
    auto* sign = g->AddComponent<Percentage>();
    sign->percent = percent;
    sign->color = colour;
    return sign;
  }
};

TEST_F(PercentageTest, WithTheOptionOnEachSignShowsItsTenth) {
  engine::Prefs::SetInt(kOptionKey, 1);
  struct Case {
    P percent;
    Percentage::Colour colour;
    const char* sprite;
    const char* name;
  };
  const Case cases[] = {
      {P::p10, Percentage::Colour::White, "10p", "10%"}, {P::p20, Percentage::Colour::Black, "20p", "20%"},
      {P::p30, Percentage::Colour::White, "30p", "30%"}, {P::p40, Percentage::Colour::Black, "40p", "40%"},
      {P::p50, Percentage::Colour::White, "50p", "50%"}, {P::p60, Percentage::Colour::Black, "60p", "60%"},
      {P::p70, Percentage::Colour::White, "70p", "70%"}, {P::p80, Percentage::Colour::Black, "80p", "80%"},
      {P::p90, Percentage::Colour::White, "90p", "90%"},
  };
  std::vector<Percentage*> signs;
  for (const Case& c : cases) signs.push_back(MakeSign(c.percent, c.colour));
  // One frame sets up all nine signs, so the loop below only reads.
  Frames(1);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    Percentage* sign = signs[i];
    EXPECT_TRUE(sign->Display);
    engine::SpriteRenderer* r = sign->Renderer();
    EXPECT_TRUE(r->Enabled());
    ASSERT_NE(r->GetSprite(), nullptr);
    EXPECT_EQ(r->GetSprite()->Name(), c.sprite);
    EXPECT_EQ(r->GetSprite()->Path(), std::string("Textures/") + c.sprite);
    EXPECT_EQ(r->GetSprite()->Size(), engine::Vector2(2.56f, 1.28f));
    EXPECT_EQ(sign->GetGameObject()->Name(), c.name);
    // Black signs are tinted a dark grey, 0.13 in each channel, not pure black.
    const engine::Color expected =
        c.colour == Percentage::Colour::White ? engine::Color(1, 1, 1, 1) : engine::Color(0.13f, 0.13f, 0.13f, 1);
    EXPECT_EQ(r->color, expected);
  }
}

TEST_F(PercentageTest, UnsetOptionShowsSignsAsItsDefaultSays) {
  // Removes the key rather than storing 0: a missing option shows the signs, a stored 0 hides
  // them.
  engine::Prefs::DeleteKey(kOptionKey);
  Percentage* sign = MakeSign(P::p50, Percentage::Colour::White);
  Frames(1);
  EXPECT_TRUE(sign->Display);
  EXPECT_EQ(sign->GetGameObject()->Name(), "50%");
}

TEST_F(PercentageTest, WithTheOptionOffNoSignShows) {
  // Only a stored 1 turns the signs on; 2 counts as off just like 0, so the value is not treated
  // as "anything but zero".
  for (const int stored : {0, 2}) {
    SCOPED_TRACE(stored);
    engine::Prefs::SetInt(kOptionKey, stored);
    Percentage* sign = MakeSign(P::p50, Percentage::Colour::White);
    Frames(1);
    EXPECT_FALSE(sign->Display);
    EXPECT_FALSE(sign->Renderer()->Enabled());
    EXPECT_EQ(sign->Renderer()->GetSprite(), nullptr);
    EXPECT_EQ(sign->GetGameObject()->Name(), "Sign");
  }
}

TEST_F(PercentageTest, AValueOutsideTheTenthsGetsNoSpriteAndKeepsItsName) {
  engine::Prefs::SetInt(kOptionKey, 1);
  // Values on both sides of the valid range, with 100 to show that there is no sign for the
  // finish. The sprite and the name must both stay unset, not just one of them.
  for (const int value : {-1, 9, 100}) {
    SCOPED_TRACE(value);
    Percentage* sign = MakeSign(static_cast<P>(value), Percentage::Colour::White);
    Frames(1);
    EXPECT_EQ(sign->Renderer()->GetSprite(), nullptr);
    EXPECT_EQ(sign->GetGameObject()->Name(), "Sign");
    EXPECT_EQ(sign->Renderer()->color, engine::Color(1, 1, 1, 1));
  }
}

TEST_F(PercentageTest, SignWithoutASpriteRendererIsReportedNotFatal) {
  engine::Prefs::SetInt(kOptionKey, 1);
  // Has to exist before the frame runs, since the sign reports the lack of a renderer during its
  // set-up.
  engine::LogCapture cap;
  auto* sign = engine::GameObject::Create("Bare")->AddComponent<Percentage>();
  Frames(1);
  EXPECT_TRUE(cap.Contains("Percentage sign \"Bare\" has no sprite renderer"));
  EXPECT_EQ(sign->GetGameObject()->Name(), "Bare");
}

}  // namespace
}  // namespace collectibles_test
