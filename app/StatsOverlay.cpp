/*
 * Draws one line of frame times over the game during the Gui phase. Show stores a sample whether
 * or not the line is visible, and the system added by Install formats the stored one through Text
 * when it next draws. Visibility and sample sit in one function-local state that the static
 * methods and the system share.
 */
#include "app/StatsOverlay.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/FrameLoop.h"
#include "engine/input/Input.h"
#include "engine/math/Rect.h"
#include "engine/text/Font.h"
#include "engine/ui/GuiLabel.h"
#include "engine/ui/GuiStyle.h"

namespace app {
namespace {

struct State {
  bool visible = false;
  FrameSample last;
};

State& S() {
  static State s;
  return s;
}

}  // namespace

void StatsOverlay::Install() {
  engine::FrameLoop::AddSystem(engine::FramePhase::Gui, "stats-overlay", [] {
    // Read before the visibility test, so that the key can also bring a hidden read-out back.
    if (engine::Input::GetKeyDown(engine::KeyCode::F3)) S().visible = !S().visible;
    if (!S().visible) return;
    // Built at the first visible draw, not in Install, then kept for later frames.
    static const engine::GuiStyle style = [] {
      engine::GuiStyle st;
      st.font = engine::Font::Default();
      st.fontSize = 16;
      st.textColor = engine::Color(1, 1, 0.4f, 1);
      st.richText = false;
      return st;
    }();
    engine::GuiLabel::Draw(engine::Rect(8, 8, 600, 24), Text(S().last), style);
  });
}

void StatsOverlay::Show(const FrameSample& last) {
  S().last = last;
}

bool StatsOverlay::Visible() {
  return S().visible;
}

void StatsOverlay::SetVisible(bool visible) {
  S().visible = visible;
}

std::string StatsOverlay::Text(const FrameSample& s) {
  // A drift that is not finite prints as "--"; otherwise the sign is shown, so 3.21 gives "+3.2
  // ms".
  std::string drift = std::isfinite(s.driftMs) ? fmt::format("{:+.1f} ms", s.driftMs) : std::string("--");
  return fmt::format("frame {:.1f} ms  cpu {:.1f}  swap {:.1f}  draws {}  music drift {}", s.FrameMs(), s.cpuMs,
                     s.swapMs, s.drawCalls, drift);
}

}  // namespace app
