/*
 * Records taps as they begin and plays them back when the run reaches their times. A recorder
 * system appends to one log, which Write turns into JSON; Read and Parse bring it back for the
 * replayer, whose system injects each tap that has fallen due. Both systems run in the input phase
 * on file-wide state, so there is one recording and one replay at a time, whichever object started
 * it.
 */
#include "app/TapLog.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/OutputFile.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/DataDocument.h"
#include "engine/input/Input.h"

namespace app {
namespace {

MusicTimeSource musicSource = nullptr;

struct RecorderState {
  TapLog log;
  bool active = false;
};
RecorderState& Rec() {
  static RecorderState r;
  return r;
}

struct ReplayState {
  TapLog log;
  // Index of the first tap not injected yet; it never passes the end of the list.
  size_t next = 0;
  bool active = false;
};
ReplayState& Rep() {
  static ReplayState r;
  return r;
}

// Order in the input phase: after the audio mix (-1000), before input applies its queue (0)...
constexpr int kReplayOrder = -500;
// ...and after it, so the recorder sees the touches of this frame.
constexpr int kRecordOrder = 500;

}  // namespace

void SetMusicTimeSource(MusicTimeSource source) {
  musicSource = source;
}
// The -1 without a source marks a tap as made without music, and the replay then goes by its game
// time.
double MusicTime() {
  return musicSource ? musicSource() : -1;
}

bool TapLog::Write(const std::string& path) const {
  nlohmann::ordered_json j;
  j["scene"] = scene;
  j["taps"] = nlohmann::ordered_json::array();
  for (auto& t : taps) j["taps"].push_back({{"frame", t.frame}, {"time", t.time}, {"musicTime", t.musicTime}});
  std::string error;
  if (!OutputFile::Write(path, j.dump(1) + "\n", error)) {
    engine::Log::ErrorF("Cannot write the tap record {} ({})", path, error);
    return false;
  }
  return true;
}

std::optional<TapLog> TapLog::Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::Log::ErrorF("Cannot read the tap record {}", path);
    return std::nullopt;
  }
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Parse(text, path);
}

// The replay uses `time` and `musicTime`; `frame` is only information for the reader of the file.
void RecordedTap::Reflect(engine::TypeBuilder<RecordedTap>& t) {
  t.Field("frame", &RecordedTap::frame)
      .Field("time", &RecordedTap::time, engine::Required())
      .Field("musicTime", &RecordedTap::musicTime);
}

void TapLog::Reflect(engine::TypeBuilder<TapLog>& t) {
  t.Field("scene", &TapLog::scene).Field("taps", &TapLog::taps, engine::Required());
}

std::optional<TapLog> TapLog::Parse(std::string_view text, const std::string& name) {
  TapLog log;
  std::string error;
  if (!engine::DataDocument::Read(text, name, log, error)) {
    engine::Log::Error(error);
    return std::nullopt;
  }
  return log;
}

void TapRecorder::Start(const std::string& scene) {
  // Drops the taps of an earlier recording, which stay in the state after Stop.
  Rec() = RecorderState{};
  Rec().log.scene = scene;
  Rec().active = true;
  engine::FrameLoop::AddSystem(
      engine::FramePhase::Input, "tap recorder",
      [] {
        if (!Rec().active) return;
        const auto& touches = engine::Input::Touches();
        for (const auto& t : touches)
          if (t.phase == engine::TouchPhase::Began)
            Rec().log.taps.push_back({engine::Time::FrameCount(), engine::Time::GameTime(), MusicTime()});
      },
      kRecordOrder);
}

// Returns a copy of the log; the state keeps its own until the next Start.
TapLog TapRecorder::Stop() {
  Rec().active = false;
  engine::FrameLoop::RemoveSystem("tap recorder");
  return Rec().log;
}

// The system's lambda captures nothing and works on Rep(), so the log is moved there and a second
// Start replaces the first replay.
void TapReplayer::Start(TapLog log) {
  Rep() = ReplayState{std::move(log), 0, true};
  engine::FrameLoop::AddSystem(
      engine::FramePhase::Input, "tap replayer",
      [] {
        auto& r = Rep();
        if (!r.active) return;
        double music = MusicTime();
        double now = engine::Time::GameTime();
        // Several taps may fall due in one frame: with frames at 1.000 and 1.016 s, taps at 1.001
        // and 1.010 both go in at 1.016. The loop stops at the first tap that is not due, so a
        // later entry never overtakes an earlier one. The 1e-9 absorbs rounding when a time is met
        // exactly.
        while (r.next < r.log.taps.size()) {
          const RecordedTap& t = r.log.taps[r.next];
          // A tap recorded with music waits for the music to reach it.
          bool due = t.musicTime >= 0 ? music >= 0 && music + 1e-9 >= t.musicTime : now + 1e-9 >= t.time;
          if (!due) break;
          // The record holds no position, so each replayed tap lands at (0, 0).
          engine::Input::InjectTap(engine::Vector2(0, 0), engine::Time::UnscaledTime());
          r.next++;
        }
      },
      kReplayOrder);
}

void TapReplayer::Stop() {
  Rep().active = false;
  engine::FrameLoop::RemoveSystem("tap replayer");
}

// Zero before any Start. Stop leaves the count as it is, so taps not reached still show here.
int TapReplayer::Remaining() const {
  return static_cast<int>(Rep().log.taps.size() - Rep().next);
}

}  // namespace app
