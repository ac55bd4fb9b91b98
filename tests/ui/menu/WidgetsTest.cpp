// The menu's small widgets on a bare canvas: the sliced fill of ExtendImage, the tab bar, link
// addresses, the watermark's scale and texts, and the random helper's seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../../engine/ui/UiTestScene.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "storage/GameLanguageManager.h"
#include "ui/menu/BannerButton.h"
#include "ui/menu/ButtonBannerController.h"
#include "ui/menu/DisplayTestInformation.h"
#include "ui/menu/ExtendImage.h"
#include "ui/menu/GoToWebsite.h"
#include "ui/menu/RandomHelper.h"
#include "ui/menu/RectRolling.h"

namespace menu_test {
namespace {

using namespace Veltor::NewUI;

// Builds one image per call and reads back the mesh it produced, so the tests compare positions
// and texture coordinates rather than pixels.
class ExtendImageTest : public uitest::UiScene {
 protected:
  // A vertically filled 100 x 100 image whose sprite has 20 px borders at the bottom and the top.
  ExtendImage* Make(float fill, bool vertical = true) {
    engine::GameObject* canvas = Canvas();
    engine::RectTransform* rt = Element(canvas, "Bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* image = rt->GetGameObject()->AddComponent<ExtendImage>();
    auto texture = std::make_shared<engine::Texture2D>(100, 100, "Bar");
    image->sprite = engine::Sprite::Create(texture, {0, 0, 100, 100}, {0.5f, 0.5f}, 100);
    // The border vector holds left, bottom, right, top, so the 20 px lie along the axis being
    // filled and the other axis has none.
    image->sprite->SetBorder(vertical ? engine::Vector4(0, 20, 0, 20) : engine::Vector4(20, 0, 20, 0));
    image->type = engine::Image::Type::Filled;
    image->fillMethod = vertical ? engine::Image::FillMethod::Vertical : engine::Image::FillMethod::Horizontal;
    image->fillAmount = fill;
    // The mesh is built in this UI pass, so GetMesh can be read as soon as Make returns.
    engine::UiUpdate::Run();
    return image;
  }
  // One row of the mesh: its lower and upper edge in the image's own coordinates, and the texture
  // coordinates at those edges.
  struct Cell {
    float y0, y1, v0, v1;
  };
  // The rows of the mesh, bottom to top (each row has a quad in every column, borderless ones empty).
  static std::vector<Cell> Rows(const engine::UiMesh& m) {
    std::vector<Cell> rows;
    const auto& v = m.Vertices();
    // A quad is four vertices in a run, of which the first and the third are opposite corners;
    // together they give both edges of the row.
    for (size_t q = 0; q + 3 < v.size(); q += 4) {
      const Cell c{v[q].position.y, v[q + 2].position.y, v[q].uv.y, v[q + 2].uv.y};
      bool seen = false;
      // The quads of one row differ only in their column, so a pair of edges already seen is
      // skipped. The comparison is exact, which needs equal edges to carry the very same values.
      for (const Cell& r : rows) seen = seen || (r.y0 == c.y0 && r.y1 == c.y1);
      if (!seen) rows.push_back(c);
    }
    // Sorted by the lower edge so that the expected rows can be listed from the bottom up,
    // whatever order the quads were written in.
    std::sort(rows.begin(), rows.end(), [](const Cell& a, const Cell& b) { return a.y0 < b.y0; });
    return rows;
  }
};

TEST_F(ExtendImageTest, AVerticalFillRevealsTheBottomBorderThenStretchesTheMiddle) {
  struct Case {
    float fill;
    std::vector<Cell> rows;  // y from the rectangle's bottom (-50), v of the texture
  };
  // The filled height is fill x 100, measured from -50. At 0.1 it ends at -40, inside the bottom
  // border, so the texture stops at 0.1. At 0.5 it ends at 0: the border takes 20 and the middle
  // gets the other 30 while still showing its whole texture from 0.2 to 0.8. At 0.9 the middle has
  // its full 60 and the top border is cut after 10 of its 20, at 0.9.
  const Case cases[] = {
      {0.1f, {{-50, -40, 0, 0.1f}}},                        // half the bottom border, texture cut at half
      {0.5f, {{-50, -30, 0, 0.2f}, {-30, 0, 0.2f, 0.8f}}},  // the middle shortened, its texture squeezed
      {1.0f, {{-50, -30, 0, 0.2f}, {-30, 30, 0.2f, 0.8f}, {30, 50, 0.8f, 1}}},
      {0.9f, {{-50, -30, 0, 0.2f}, {-30, 30, 0.2f, 0.8f}, {30, 40, 0.8f, 0.9f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("fill " + std::to_string(c.fill));
    ExtendImage* image = Make(c.fill);
    const auto rows = Rows(image->GetMesh());
    // The row count must match before the loop below indexes both lists.
    ASSERT_EQ(rows.size(), c.rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_NEAR(rows[i].y0, c.rows[i].y0, 1e-3f) << "row " << i;
      EXPECT_NEAR(rows[i].y1, c.rows[i].y1, 1e-3f) << "row " << i;
      EXPECT_NEAR(rows[i].v0, c.rows[i].v0, 1e-3f) << "row " << i;
      EXPECT_NEAR(rows[i].v1, c.rows[i].v1, 1e-3f) << "row " << i;
    }
    // Three columns per drawn row: the fill never cuts across the other axis.
    EXPECT_EQ(image->GetMesh().Vertices().size(), rows.size() * 3 * 4);
  }
}

TEST_F(ExtendImageTest, AHorizontalFillGrowsFromTheLeft) {
  ExtendImage* image = Make(0.5f, false);
  const auto& v = image->GetMesh().Vertices();
  // Both start far outside the image, so the first vertex replaces them.
  float maxX = -1e9f, minX = 1e9f;
  for (const auto& p : v) {
    maxX = std::max(maxX, p.position.x);
    minX = std::min(minX, p.position.x);
  }
  EXPECT_NEAR(minX, -50, 1e-3f);
  // Half of the 100 units, counted from the left edge at -50, ends at 0.
  EXPECT_NEAR(maxX, 0, 1e-3f);
}

TEST_F(ExtendImageTest, RadialFillAndBorderlessSpritesDrawNothingAndOtherTypesDrawAsUsual) {
  ExtendImage* image = Make(0.5f);
  image->fillMethod = engine::Image::FillMethod::Radial360;
  // The fields are changed directly, so the mesh is marked dirty and the UI pass run again after
  // each change; otherwise the checks could read the mesh of the previous setting.
  image->SetVerticesDirty();
  engine::UiUpdate::Run();
  EXPECT_TRUE(image->GetMesh().Empty());
  image->fillMethod = engine::Image::FillMethod::Vertical;
  image->sprite->SetBorder({});
  image->SetVerticesDirty();
  engine::UiUpdate::Run();
  EXPECT_TRUE(image->GetMesh().Empty());
  // The sprite still has no border here. That stops the filled type from drawing, but a simple
  // image needs none and gives one quad of four vertices.
  image->type = engine::Image::Type::Simple;
  image->SetVerticesDirty();
  engine::UiUpdate::Run();
  EXPECT_EQ(image->GetMesh().Vertices().size(), 4u);
}

class TabBarTest : public uitest::UiScene {};

TEST_F(TabBarTest, TheSelectedTabShowsItsPageAndRingAndCannotBePressed) {
  engine::GameObject* canvas = Canvas();
  auto* controller = canvas->AddComponent<ButtonBannerController>();
  for (int i = 0; i < 3; ++i) {
    controller->pages.push_back(Element(canvas, "Page" + std::to_string(i))->GetGameObject());
    engine::RectTransform* tab = Element(canvas, "Tab" + std::to_string(i));
    tab->GetGameObject()->AddComponent<engine::Button>();
    auto* button = tab->GetGameObject()->AddComponent<BannerButton>();
    button->controller = controller;
    // pageIndex has to equal the position of the tab's page in pages, and the checks below also
    // use it as the position in buttons.
    button->pageIndex = i;
    button->icon = Element(tab->GetGameObject(), "Icon")->GetGameObject();
    button->background = Element(tab->GetGameObject(), "Background")->GetGameObject();
    button->ring = Element(tab->GetGameObject(), "Ring")->GetGameObject();
    controller->buttons.push_back(button);
  }
  // Despite its name this call selects the tab: page 2 is shown, and the tab's own button stops
  // being interactable.
  controller->buttons[2]->SetInteractable();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("tab " + std::to_string(i));
    const bool selected = i == 2;
    const BannerButton& tab = *controller->buttons[i];
    EXPECT_EQ(controller->pages[i]->ActiveSelf(), selected);
    // The icon is the mark of an unselected tab, while background and ring belong to the selected
    // one, so exactly one of the two looks is active.
    EXPECT_EQ(tab.icon->ActiveSelf(), !selected);
    EXPECT_EQ(tab.background->ActiveSelf(), selected);
    EXPECT_EQ(tab.ring->ActiveSelf(), selected);
    EXPECT_EQ(tab.GetGameObject()->GetComponent<engine::Button>()->interactable, !selected);
  }
  // The selection can also be made by index on the controller, and the page shown before must then
  // be hidden.
  controller->SetCurrentPageIndex(0);
  EXPECT_TRUE(controller->pages[0]->ActiveSelf());
  EXPECT_FALSE(controller->pages[2]->ActiveSelf());
}

TEST(GoToWebsiteTest, OnlyHttpAndHttpsAddressesReachTheBrowser) {
  struct Case {
    const char* url;
    bool opened;
  };
  // The scheme is matched without regard to case and something must follow it. A blank or a line
  // break anywhere refuses the address.
  const Case cases[] = {{"https://example.org/levels", true},
                        {"http://example.org", true},
                        {"HTTPS://EXAMPLE.ORG", true},
                        {"https://", false},
                        {"javascript:alert(1)", false},
                        {"file:///etc/passwd", false},
                        {"--help", false},
                        {"https://example.org/a b", false},
                        {"https://example.org/\n--x", false},
                        {"https://example.org/$(reboot)", true},  // handed over as one argument, never to a shell
                        {"", false}};
  std::vector<std::string> opened;
  // Takes the place of the browser: it records what would have been opened and reports success, so
  // Open returns true exactly when the address was let through.
  GoToWebsite::SetOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    opened.clear();
    // A new capture for each case, so that a refused address can be checked for exactly one log
    // line of its own.
    engine::LogCapture log;
    EXPECT_EQ(GoToWebsite::Open(c.url), c.opened);
    EXPECT_EQ(opened.size(), c.opened ? 1u : 0u);
    if (!c.opened) {
      EXPECT_EQ(log.Lines().size(), 1u);
    }
  }
  // The opener refers to the local vector above, so it must be removed before the test returns.
  GoToWebsite::SetOpener(nullptr);
}

TEST(GoToWebsiteTest, TheAddressFollowsTheLanguageUnlessBothAreTheSame) {
  GameLanguageManager::Reset();
  GameLanguageManager::SetRunLanguage(Language::zh_cn);
  // The flag says whether both addresses are the same. When it is set the first one is returned
  // whatever the language; otherwise zh_cn gets the first and, as the case below shows, vi_vn the
  // second.
  EXPECT_EQ(GoToWebsite::Choose(false, "https://cn", "https://world"), "https://cn");
  EXPECT_EQ(GoToWebsite::Choose(true, "https://cn", "https://world"), "https://cn");
  GameLanguageManager::Reset();
  GameLanguageManager::SetRunLanguage(Language::vi_vn);
  EXPECT_EQ(GoToWebsite::Choose(false, "https://cn", "https://world"), "https://world");
  EXPECT_EQ(GoToWebsite::Choose(true, "https://cn", "https://world"), "https://cn");
  GameLanguageManager::Reset();
  // The run language is static state, so it is taken back here and does not leak into later tests.
  GameLanguageManager::SetRunLanguage(std::nullopt);
}

TEST(DisplayTestInformationTest, ScalesWithTheScreenDiagonalAndSpeaksTheLanguage) {
  EXPECT_FLOAT_EQ(DisplayTestInformation::ScaleFactorFor(1920, 1080), 1.0f);
  // Twice the width and twice the height double the diagonal, and 1920 x 1080 is the size with
  // factor 1.
  EXPECT_FLOAT_EQ(DisplayTestInformation::ScaleFactorFor(3840, 2160), 2.0f);
  // The base size is 25, so a factor of 2 gives 50.
  EXPECT_EQ(DisplayTestInformation::FontSizeFor(2.0f), 50);
  // Halves go to the even neighbour: 0.5 x 25 = 12.5.
  EXPECT_EQ(DisplayTestInformation::FontSizeFor(0.5f), 12);
  EXPECT_EQ(DisplayTestInformation::TextFor(Language::zh_cn), "内部测试 不代表最终品质");
  EXPECT_EQ(DisplayTestInformation::TextFor(Language::zh_tw), "內部測試 不代表最終品質");
  // Simplified and Traditional Chinese have their own texts, while Ukrainian is given the English
  // one.
  EXPECT_EQ(DisplayTestInformation::TextFor(Language::uk_ua), "Alpha test doesn't represent the final quality");
}

TEST(RandomHelperTest, TheSeedIsTheMixModuloTheLargest31BitPrime) {
  // With the other inputs at zero the mix is the first value itself, and 2147483647 + 5 leaves a
  // remainder of 5.
  EXPECT_EQ(RandomHelper::Seed(2147483647LL + 5, 0, 0), 5u);
  // In binary 1100 ^ 1010 = 0110, which is 6 and already below the prime.
  EXPECT_EQ(RandomHelper::Seed(12, 10, 0), 6u);  // 12 ^ 10
  // A negative first value must still end up below the prime, as an unsigned number.
  EXPECT_LT(RandomHelper::Seed(-123456789012345LL, 77, 3), 2147483647u);
  for (int i = 0; i < 100; ++i) {
    const float v = RandomHelper::Value01();
    EXPECT_GE(v, 0.0f);
    // The upper end is excluded, so a value scaled by a count and cut to an integer stays below
    // that count.
    EXPECT_LT(v, 1.0f);
  }
  engine::LogCapture log;
  // An empty list has nothing to choose from: the result is the default value of the type, 0 for
  // int, and one line is logged.
  EXPECT_EQ(RandomHelper::GetRandom(std::vector<int>{}), 0);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(RandomHelper::GetRandom(std::vector<int>{7}), 7);
}

class RectRollingTest : public uitest::UiScene {
 protected:
  // The window is 200 units wide and the title starts at its left edge, so a title wider than that
  // has titleWidth - 200 units to scroll: 100 for a width of 300, none for 150.
  RectRolling* Make(float titleWidth) {
    engine::GameObject* canvas = Canvas();
    engine::RectTransform* window = Element(canvas, "Window", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {0, 0}, {200, 50});
    engine::RectTransform* title =
        Element(window->GetGameObject(), "Title", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {titleWidth, 50});
    auto* rolling = window->GetGameObject()->AddComponent<RectRolling>();
    rolling->holderRect = window;
    rolling->rollingRect = title;
    // At 100 units a second a frame of 0.1 s moves the title by 10 units.
    rolling->speed = 100;
    return rolling;
  }
  static void Frames(double seconds, double frame = 0.1) {
    // The tolerance keeps rounding from adding a frame, which matters because the scrolling test
    // counts frames one by one.
    for (double t = 0; t < seconds - 1e-9; t += frame) engine::FrameLoop::RunFrame(frame);
  }
};

TEST_F(RectRollingTest, ATitleThatFitsNeverMoves) {
  RectRolling* rolling = Make(150);
  Frames(5);
  EXPECT_FALSE(rolling->Use());
  EXPECT_EQ(rolling->Position(), 0.0f);
}

// A title 100 units wider than its window at 100 units a second: left until its end is in view
// (overshooting by one frame's step), a 1.5 s pause, back right past the start, another pause.
TEST_F(RectRollingTest, AWideTitleScrollsToItsEndPausesAndComesBack) {
  RectRolling* rolling = Make(300);
  ASSERT_TRUE(rolling->Use());
  int frames = 0;
  // Reverse turns true when the end has been reached; the limit of 100 frames makes a title that
  // never turns fail the test instead of hanging it.
  while (!rolling->Reverse && frames < 100) {
    Frames(0.1);
    ++frames;
  }
  EXPECT_EQ(frames, 12);  // -10 .. -110 moving, the 12th frame sees -110 < -100
  EXPECT_FALSE(rolling->Rolling);
  // The twelfth frame still takes its step of 10 while it notices the end, so the title rests at
  // -120 and not at -110.
  EXPECT_FLOAT_EQ(rolling->Position(), -120.0f);
  // 1.4 s lie within the 1.5 s pause, so nothing may have moved; the further 0.2 s carry the time
  // past it and the title starts back to the right.
  Frames(1.4);
  EXPECT_FLOAT_EQ(rolling->Position(), -120.0f);
  Frames(0.2);
  EXPECT_TRUE(rolling->Rolling);
  EXPECT_GT(rolling->Position(), -120.0f);
  frames = 0;
  while (rolling->Reverse && frames < 100) {
    Frames(0.1);
    ++frames;
  }
  EXPECT_FALSE(rolling->Rolling);
  // The way back overshoots as well, so the title pauses slightly right of its start until
  // ResetRolling puts it at 0.
  EXPECT_GT(rolling->Position(), 0.0f);
  rolling->ResetRolling();
  EXPECT_EQ(rolling->Position(), 0.0f);
  EXPECT_FALSE(rolling->Reverse);
}

}  // namespace
}  // namespace menu_test
