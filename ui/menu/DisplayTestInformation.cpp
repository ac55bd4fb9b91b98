/*
 * Draws the test notice anew on each OnGUI call while display is set. Text size and bottom margin
 * follow one scale factor taken from the screen size, so the line keeps its proportions when the
 * resolution changes. The wording and font follow the current language, and the colour follows the
 * menu theme, or the fog where there is no menu. Start keeps the object across scene loads.
 */
#include "ui/menu/DisplayTestInformation.h"

#include <cmath>

#include "engine/core/SceneManager.h"
#include "engine/math/Rect.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/ui/GuiLabel.h"
#include "engine/ui/GuiStyle.h"
#include "storage/FunctionHelper.h"
#include "storage/GameLanguageManager.h"
#include "ui/menu/GameMainUIController.h"
#include "ui/transitions/FunctionHelperPages.h"

namespace Veltor::NewUI {

// Ratio of the screen diagonal to the 1920 by 1080 one: 3840 by 2160 gives 2, 960 by 540 gives
// 0.5. Portrait and landscape of the same size give the same factor.
float DisplayTestInformation::ScaleFactorFor(float width, float height) {
  return std::sqrt((width * width + height * height) /
                   (OriginalWidth * OriginalWidth + OriginalHeight * OriginalHeight));
}

float DisplayTestInformation::ScaleFactor() {
  return ScaleFactorFor(static_cast<float>(engine::Renderer::ScreenWidth()),
                        static_cast<float>(engine::Renderer::ScreenHeight()));
}

// Rounds to a whole size; in the default rounding mode halves go to the even number, so a factor
// of 0.5 gives 12.5 and then 12.
int DisplayTestInformation::FontSizeFor(float scaleFactor) {
  return static_cast<int>(std::nearbyint(scaleFactor * static_cast<float>(BaseFontSize)));
}

GameMainUIController* DisplayTestInformation::MainUI() {
  return GameMainUIController::Instance();
}

std::string DisplayTestInformation::TextFor(Language language) {
  switch (language) {
    case Language::zh_cn:
      return "内部测试 不代表最终品质";
    case Language::zh_tw:
      return "內部測試 不代表最終品質";
    default:
      return "Alpha test doesn't represent the final quality";
  }
}

engine::Color DisplayTestInformation::TextColor() {
  const engine::Color base =
      MainUI() ? GameMainUIController::GetCurrentThemeColor(false) : engine::RenderSettings::fogColor;
  return FunctionHelperPages::AlphaResetColor(FunctionHelperPages::GetBlackOrWhiteByColor(base), TextAlpha);
}

void DisplayTestInformation::Start() {
  // The flag is static, so one displayed object per process is kept; with display off it stays
  // unset for a later one.
  if (display && !DontDestroyOnLoadDone) {
    engine::SceneManager::DontDestroyOnLoad(GetGameObject());
    DontDestroyOnLoadDone = true;
  }
}

void DisplayTestInformation::OnGUI() {
  if (!display) return;
  const Language language = GameLanguageManager::CurrentLanguage();
  const float scale = ScaleFactor();
  engine::GuiStyle style;
  style.font = FunctionHelper::GetCurrentLanguageFont(language, FontStyle::Bold);
  style.textColor = TextColor();
  style.fontSize = FontSizeFor(scale);
  style.alignment = engine::TextAnchor::MiddleCenter;
  const std::string text = TextFor(language);
  const engine::Vector2 size = style.CalcSize(text);
  const float width = static_cast<float>(engine::Renderer::ScreenWidth());
  const float height = static_cast<float>(engine::Renderer::ScreenHeight());
  // The size is measured with the finished style, so font and size must be set before CalcSize. At
  // scale 1 on 1080 lines, a text 30 high starts at 1080 - 30 - 10 = 1040.
  engine::GuiLabel::Draw(engine::Rect((width - size.x) / 2, height - size.y - BottomMargin * scale, size.x, size.y),
                         text, style);
}

}  // namespace Veltor::NewUI
