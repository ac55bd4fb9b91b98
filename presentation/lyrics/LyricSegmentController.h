#pragma once
// Shows one lyrics segment: two labels whose characters enter one by one as their times come
// (growing, dropping onto the line, fading in from a start colour) and then bob in a wave, with a
// planet icon after the top line and a donut icon, both fading in, floating and spinning.
// Characters move by editing the labels' laid-out vertices, never by a new layout.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Color32.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "presentation/lyrics/CharAnimConfig.h"
#include "presentation/lyrics/LyricSegmentData.h"

class LyricSegmentController : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> topLineText;
  engine::Ref<engine::Text> bottomLineText;
  engine::Ref<engine::CanvasGroup> iconPlanetCG;
  engine::Ref<engine::CanvasGroup> iconDonutCG;
  engine::Ref<engine::RectTransform> iconPlanetRect;
  engine::Ref<engine::RectTransform> iconDonutRect;
  float planetPadding = 10;
  float minCharAnimationDuration = 0.8f;
  float charStartScale = 0.2f;
  float charFloatHeight = 15;
  engine::Color32 charStartColor{255, 253, 208, 255};
  float minSpecialCharAnimDuration = 0.6f;
  engine::Color32 specialCharFinalColor{255, 200, 100, 255};
  float specialCharStartScale = 2;
  float specialCharFinalScale = 1.2f;
  engine::Color32 specialCharStartColor{255, 255, 255, 200};
  float loopFloatAmplitude = 1.5f;
  float loopFloatSpeed = 2;
  float loopFloatWaveSpread = 0.8f;
  float iconFadeDuration = 0.3f;
  float iconFloatAmplitude = 5;
  float iconFloatSpeed = 2;
  float iconFloatOffset = 1.57f;
  float planetRotationSpeed = 90;
  float donutRotationSpeed = 90;

  engine::Ref<engine::CanvasGroup> canvasGroup;
  LyricLineData topLineData;
  LyricLineData bottomLineData;
  int topLineCharIndex = 0;
  int bottomLineCharIndex = 0;
  bool isTopLineComplete = false;
  bool isInitialized = false;
  bool isFadingOut = false;
  CharAnimConfig defaultConfig;
  CharAnimConfig specialConfig;

  float StartTime() const { return startTime_; }
  float EndTime() const { return endTime_; }

  void Initialize(const LyricSegmentData& data);
  void UpdateLyrics(float currentTime);
  void FadeOutAndDestroy();

  void Awake() override;

  static void Reflect(engine::TypeBuilder<LyricSegmentController>& t);

 private:
  engine::Routine InitializeFlow();
  engine::Routine PositionPlanet();
  void ShowIcon(engine::CanvasGroup* iconCG);
  engine::Routine FadeCanvasGroup(engine::Ref<engine::CanvasGroup> cg, float targetAlpha, float duration,
                                  std::function<void()> onComplete);
  engine::Routine AnimateIconFloat(engine::Ref<engine::RectTransform> iconRect);
  engine::Routine AnimateIconRotateZ(engine::Ref<engine::RectTransform> iconRect);
  engine::Routine AnimateAndLoopCharacter(engine::Ref<engine::Text> label, int charIndex, CharAnimConfig config,
                                          engine::Color32 finalColor, float actualDuration);
  void StartUnits(const LyricLineData& line, engine::Text* label, int& index, float currentTime);
  void StartUnit(const LyricLineData& line, engine::Text* label, int i);

  float startTime_ = 0;
  float endTime_ = 0;
};
