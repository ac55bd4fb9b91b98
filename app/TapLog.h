#pragma once
// Taps of a run with the game time and music time they happened at: written by --record, fed back
// by --replay at the same music times (or game times when no music plays).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace app {

struct RecordedTap {
  long long frame = 0;
  double time = 0;        // game time of the frame that saw the tap
  double musicTime = -1;  // the music's position then; negative when no music played
  static void Reflect(engine::TypeBuilder<RecordedTap>& t);
};

struct TapLog {
  std::string scene;
  std::vector<RecordedTap> taps;

  // The record file's format: {"scene": "...", "taps": [{"frame", "time", "musicTime"}, ...]}.
  static void Reflect(engine::TypeBuilder<TapLog>& t);
  bool Write(const std::string& path) const;
  // None (after logging where) when the file is unreadable or malformed.
  static std::optional<TapLog> Read(const std::string& path);
  // The same for a record's text; `name` is the file named in messages.
  static std::optional<TapLog> Parse(std::string_view text, const std::string& name);
};

// The music's play position for recording and replay; negative when nothing plays. The app sets
// it from the music player; the default knows no music.
using MusicTimeSource = double (*)();
void SetMusicTimeSource(MusicTimeSource source);
double MusicTime();

// Records the taps that begin during the run (installs a frame system until stopped).
class TapRecorder {
 public:
  void Start(const std::string& scene);
  TapLog Stop();
};

// Injects the recorded taps as the run reaches their music (or game) times.
class TapReplayer {
 public:
  void Start(TapLog log);
  void Stop();
  int Remaining() const;
};

}  // namespace app
