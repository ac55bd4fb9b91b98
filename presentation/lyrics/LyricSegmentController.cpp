/*
 * Displays one lyrics segment: two text lines, two icons and an entry animation per unit.
 * Initialize fills the labels and starts a routine that waits a frame for the layout, places the
 * planet icon and begins the fades. From then on UpdateLyrics starts each unit whose time has
 * come, as a routine that rewrites the quad of one character frame by frame. Units are started by
 * the playback time passed in, while their animations run on game time. FadeOutAndDestroy blocks
 * further starts and removes the object after its fade.
 */
#include "presentation/lyrics/LyricSegmentController.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using engine::CanvasGroup;
using engine::Color32;
using engine::NextFrame;
using engine::RectTransform;
using engine::Ref;
using engine::Text;
using engine::Time;

namespace {

float Now() {
  return static_cast<float>(Time::GameTime());
}

}  // namespace

void LyricSegmentController::Awake() {
  canvasGroup = GetComponent<CanvasGroup>();
  // Hidden from the beginning, so the frame spent on layout does not show.
  if (canvasGroup) canvasGroup->alpha = 0;
  // The values follow the member order of CharAnimConfig: start scale, final scale, start color,
  // height. They are copied here, so later changes to the fields do not reach the configs.
  defaultConfig = {charStartScale, 1, charStartColor, charFloatHeight};
  specialConfig = {specialCharStartScale, specialCharFinalScale, specialCharStartColor, charFloatHeight};
}

void LyricSegmentController::Initialize(const LyricSegmentData& data) {
  startTime_ = data.segmentStartTime;
  endTime_ = data.segmentEndTime;
  if (data.lines.size() >= 2) {
    topLineData = data.lines[0];
    bottomLineData = data.lines[1];
  }
  if (topLineText) topLineText->SetText(topLineData.text);
  if (bottomLineText) bottomLineText->SetText(bottomLineData.text);
  if (iconPlanetCG) iconPlanetCG->alpha = 0;
  if (iconDonutCG) iconDonutCG->alpha = 0;
  StartRoutine(InitializeFlow());
}

engine::Routine LyricSegmentController::InitializeFlow() {
  // The icons wait for this, because the planet's place depends on the width of the laid-out text.
  co_await PositionPlanet();
  ShowIcon(iconDonutCG.Get());
  ShowIcon(iconPlanetCG.Get());
  StartRoutine(FadeCanvasGroup(canvasGroup, 1, 0.3f, nullptr));
  // Set as the fades begin, not when they end, so units can start while the segment is still
  // fading in.
  isInitialized = true;
}

engine::Routine LyricSegmentController::PositionPlanet() {
  if (topLineText) topLineText->ForceMeshUpdate();
  co_await NextFrame();
  // Read after the wait, since label or icon may be gone by the next frame.
  Text* top = topLineText.Get();
  RectTransform* planet = iconPlanetRect.Get();
  if (!top || !planet) co_return;
  const engine::TextInfo& info = top->GetTextInfo();
  float x = 0;
  if (info.LineCount() > 0) {
    // Only the first laid-out line counts: a width of 320 with a padding of 20 puts the icon at
    // 340. Without any line the width of the label's rectangle stands in.
    x = info.lines[0].width + planetPadding;
  } else {
    auto* rect = top->GetComponent<RectTransform>();
    x = (rect ? rect->Size().x : 0) + planetPadding;
  }
  planet->anchoredPosition.x = x;
}

// The fade ends by itself; floating and turning go on until the icon's rectangle is gone.
void LyricSegmentController::ShowIcon(CanvasGroup* iconCG) {
  if (!iconCG) return;
  Ref<RectTransform> rect = iconCG->GetComponent<RectTransform>();
  StartRoutine(FadeCanvasGroup(iconCG, 1, iconFadeDuration, nullptr));
  StartRoutine(AnimateIconFloat(rect));
  StartRoutine(AnimateIconRotateZ(rect));
}

// Moves alpha linearly from its current value: from 0 to 1 over 0.3 s it is 0.5 after 0.15 s. A
// duration of 0 sets the target at once. The group is taken as a Ref so that its loss can be
// noticed between frames.
engine::Routine LyricSegmentController::FadeCanvasGroup(Ref<CanvasGroup> cg, float targetAlpha, float duration,
                                                        std::function<void()> onComplete) {
  // Without a group there is nothing to wait for.
  if (!cg) {
    if (onComplete) onComplete();
    co_return;
  }
  const float from = cg->alpha;
  float elapsed = 0;
  while (elapsed < duration) {
    elapsed += Time::DeltaTime();
    // The group may have been destroyed during the wait; the routine then ends without calling
    // onComplete.
    if (!cg) co_return;
    cg->alpha = from + (targetAlpha - from) * std::min(1.0f, elapsed / duration);
    co_await NextFrame();
  }
  if (!cg) co_return;
  cg->alpha = targetAlpha;
  if (onComplete) onComplete();
}

engine::Routine LyricSegmentController::AnimateIconFloat(Ref<RectTransform> iconRect) {
  if (!iconRect) co_return;
  // Each frame is computed from this starting height, so the floating does not drift.
  const float y0 = iconRect->anchoredPosition.y;
  const float phase = iconRect == iconPlanetRect ? iconFloatOffset : 0.0f;
  while (iconRect) {
    iconRect->anchoredPosition.y = y0 + iconFloatAmplitude * std::sin(Now() * iconFloatSpeed + phase);
    co_await NextFrame();
  }
}

engine::Routine LyricSegmentController::AnimateIconRotateZ(Ref<RectTransform> iconRect) {
  if (!iconRect) co_return;
  // The planet's speed is negated, so with speeds of the same sign the icons turn in opposite
  // directions. A rectangle that is neither icon does not turn.
  float speed = 0;
  if (iconRect == iconPlanetRect) {
    speed = -planetRotationSpeed;
  } else if (iconRect == iconDonutRect) {
    speed = donutRotationSpeed;
  }
  while (iconRect) {
    iconRect->GetTransform()->Rotate(engine::Vector3(0, 0, speed * Time::DeltaTime()));
    co_await NextFrame();
  }
}

void LyricSegmentController::UpdateLyrics(float currentTime) {
  if (!isInitialized || isFadingOut) return;
  if (!isTopLineComplete) {
    StartUnits(topLineData, topLineText.Get(), topLineCharIndex, currentTime);
    // A top line without units is complete on the first call, as 0 equals 0.
    if (topLineCharIndex == static_cast<int>(topLineData.charStartTimes.size())) isTopLineComplete = true;
  }
  // Does not wait for the top line, so units of both lines may start in the same call.
  StartUnits(bottomLineData, bottomLineText.Get(), bottomLineCharIndex, currentTime);
}

void LyricSegmentController::StartUnits(const LyricLineData& line, Text* label, int& index, float currentTime) {
  const int count = static_cast<int>(line.charStartTimes.size());
  // Starts every unit already due, including those missed in a slow frame or before the segment
  // was ready. It stops at the first one not yet due, so start times have to ascend within a line.
  while (index < count && currentTime >= line.charStartTimes[static_cast<std::size_t>(index)]) {
    StartUnit(line, label, index);
    ++index;
  }
}

void LyricSegmentController::StartUnit(const LyricLineData& line, Text* label, int i) {
  if (!label) return;
  const auto at = static_cast<std::size_t>(i);
  const bool special = at < line.charIsSpecial.size() && line.charIsSpecial[at];
  const CharAnimConfig& config = special ? specialConfig : defaultConfig;
  // Ordinary units end in the label's own color, special ones in the configured color.
  const Color32 finalColor = special ? specialCharFinalColor : Color32(label->color);
  const float written = at < line.charOriginalDurations.size() ? line.charOriginalDurations[at] : 0.0f;
  // A unit written as 0.05 s with a minimum of 0.3 runs for 0.3 s. For units of duration 0, a
  // positive minimum is also what keeps the animation from dividing by zero.
  const float duration = std::max(written, special ? minSpecialCharAnimDuration : minCharAnimationDuration);
  // The unit's index doubles as the character index in the label: unit i animates character i.
  StartRoutine(AnimateAndLoopCharacter(label, i, config, finalColor, duration));
}

// The config is passed by value because the routine outlives the call that started it. An index
// beyond the text or an invisible character ends it before any vertex is touched.
engine::Routine LyricSegmentController::AnimateAndLoopCharacter(Ref<Text> label, int charIndex, CharAnimConfig config,
                                                                Color32 finalColor, float actualDuration) {
  if (!label) co_return;
  {
    const engine::TextInfo& info = label->GetTextInfo();
    if (charIndex >= info.CharacterCount() || !info.characters[static_cast<std::size_t>(charIndex)].isVisible)
      co_return;
  }
  // Copied, not referenced, as a new layout may replace the label's arrays while the routine is
  // waiting.
  const engine::TextCharacterInfo ch = label->GetTextInfo().characters[static_cast<std::size_t>(charIndex)];
  const auto mesh = static_cast<std::size_t>(ch.meshIndex);
  const auto v = static_cast<std::size_t>(ch.vertexIndex);
  // The quad's corners before any animation. Each frame starts from them, so scale and lift do not
  // add up over time.
  std::array<engine::Vector3, 4> rest;
  {
    const auto& vertices = label->GetTextInfo().meshes[mesh].vertices;
    for (std::size_t k = 0; k < 4; ++k) rest[k] = vertices[v + k];
  }
  const Color32 endColor(finalColor.r, finalColor.g, finalColor.b, 255);
  const Color32 startColor = config.StartColor;
  // Shifts each character's phase by its index, so the lasting float runs along the line as a
  // wave.
  const float wavePhase = loopFloatWaveSpread * static_cast<float>(charIndex);
  const float started = Now();
  const engine::Vector3 centre = (rest[0] + rest[2]) * 0.5f;
  auto channel = [](std::uint8_t from, std::uint8_t to, float e) {
    return static_cast<std::uint8_t>(static_cast<float>(from) +
                                     (static_cast<float>(to) - static_cast<float>(from)) * e);
  };
  while (label) {
    const float now = Now();
    const float p = std::clamp((now - started) / actualDuration, 0.0f, 1.0f);
    // Cubic ease-out, fast at first and slow at the end: p = 0.5 gives 1 - 0.125 = 0.875.
    const float e = std::clamp(1 - (1 - p) * (1 - p) * (1 - p), 0.0f, 1.0f);
    // Alpha rises from 0 to 255 with e, whatever alpha the start color has; e = 0.875 gives 223.
    const Color32 color(channel(startColor.r, endColor.r, e), channel(startColor.g, endColor.g, e),
                        channel(startColor.b, endColor.b, e), static_cast<std::uint8_t>(255.0f * e));
    const float scale = config.StartScale + (config.FinalScale - config.StartScale) * e;
    // The first part sinks to 0 as the entry ends: a height of 20 leaves 2.5 at e = 0.875. The
    // sine part never ends, so the loop runs on after the entry for as long as the label exists.
    const float lift = config.FloatHeight * (1 - e) + loopFloatAmplitude * std::sin(now * loopFloatSpeed + wavePhase);
    // Fetched anew each frame, because references kept across the wait could point into an old
    // layout.
    engine::TextInfo& info = label->EditableTextInfo();
    // A new layout (text or rectangle changed) may have dropped this character's quad.
    if (mesh >= info.meshes.size() || v + 4 > info.meshes[mesh].vertices.size()) co_return;
    auto& vertices = info.meshes[mesh].vertices;
    auto& colors = info.meshes[mesh].colors;
    for (std::size_t k = 0; k < 4; ++k) {
      engine::Vector3 q = centre + (rest[k] - centre) * scale;
      q.y += lift;
      vertices[v + k] = q;
      colors[v + k] = color;
    }
    label->UpdateVertexData();
    co_await NextFrame();
  }
}

void LyricSegmentController::FadeOutAndDestroy() {
  // A second call would start another fade and destroy the object twice.
  if (isFadingOut) return;
  isFadingOut = true;
  engine::GameObject* self = GetGameObject();
  // The raw pointer is used only while the group, a component of the same object, still exists.
  // Without a group the object is destroyed at once, with no fade.
  StartRoutine(FadeCanvasGroup(canvasGroup, 0, 0.3f, [self] { engine::Destroy(self); }));
}

// Only settings and the label and icon references are registered; times, line data, unit indexes
// and flags belong to the running segment.
void LyricSegmentController::Reflect(engine::TypeBuilder<LyricSegmentController>& t) {
  t.Field("topLineText", &LyricSegmentController::topLineText)
      .Field("bottomLineText", &LyricSegmentController::bottomLineText)
      .Field("iconPlanetCG", &LyricSegmentController::iconPlanetCG)
      .Field("iconDonutCG", &LyricSegmentController::iconDonutCG)
      .Field("iconPlanetRect", &LyricSegmentController::iconPlanetRect)
      .Field("iconDonutRect", &LyricSegmentController::iconDonutRect)
      .Field("planetPadding", &LyricSegmentController::planetPadding)
      .Field("minCharAnimationDuration", &LyricSegmentController::minCharAnimationDuration)
      .Field("charStartScale", &LyricSegmentController::charStartScale)
      .Field("charFloatHeight", &LyricSegmentController::charFloatHeight)
      .Field("charStartColor", &LyricSegmentController::charStartColor)
      .Field("minSpecialCharAnimDuration", &LyricSegmentController::minSpecialCharAnimDuration)
      .Field("specialCharFinalColor", &LyricSegmentController::specialCharFinalColor)
      .Field("specialCharStartScale", &LyricSegmentController::specialCharStartScale)
      .Field("specialCharFinalScale", &LyricSegmentController::specialCharFinalScale)
      .Field("specialCharStartColor", &LyricSegmentController::specialCharStartColor)
      .Field("loopFloatAmplitude", &LyricSegmentController::loopFloatAmplitude)
      .Field("loopFloatSpeed", &LyricSegmentController::loopFloatSpeed)
      .Field("loopFloatWaveSpread", &LyricSegmentController::loopFloatWaveSpread)
      .Field("iconFadeDuration", &LyricSegmentController::iconFadeDuration)
      .Field("iconFloatAmplitude", &LyricSegmentController::iconFloatAmplitude)
      .Field("iconFloatSpeed", &LyricSegmentController::iconFloatSpeed)
      .Field("iconFloatOffset", &LyricSegmentController::iconFloatOffset)
      .Field("planetRotationSpeed", &LyricSegmentController::planetRotationSpeed)
      .Field("donutRotationSpeed", &LyricSegmentController::donutRotationSpeed);
}
