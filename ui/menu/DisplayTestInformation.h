#pragma once
// The test-build watermark: one line centred at the bottom of the screen, over everything, in a
// colour that reads on the current theme.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Color.h"
#include "storage/Language.h"

namespace Veltor::NewUI {

class GameMainUIController;

class DisplayTestInformation : public engine::Behaviour {
 public:
  static constexpr float OriginalWidth = 1920.0f;
  static constexpr float OriginalHeight = 1080.0f;
  static constexpr int BaseFontSize = 25;
  static constexpr float TextAlpha = 0.6f;
  static constexpr float BottomMargin = 10.0f;

  bool display = false;
  inline static bool DontDestroyOnLoadDone = false;

  static float ScaleFactor();
  static float ScaleFactorFor(float width, float height);
  static GameMainUIController* MainUI();
  static int FontSizeFor(float scaleFactor);
  static std::string TextFor(Language language);
  static engine::Color TextColor();

  void Start() override;
  void OnGUI() override;

  static void Reflect(engine::TypeBuilder<DisplayTestInformation>& t) {
    t.Field("display", &DisplayTestInformation::display);
  }
};

}  // namespace Veltor::NewUI
