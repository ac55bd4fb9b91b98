#pragma once
// Plays a committed level (assets/Scenes/LevelN.scene.json) the way the game does: every module
// installed by app::GameSetup (null renderer, offline audio), the real frame loop driven by
// app::GameRunner at 1/60 s, taps injected like a player's. It keeps a log of the line's events and
// records the environment at the moment the second crown is taken, so that a revival there can be
// checked against it.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "../support/TempDir.h"
#include "app/GameRunner.h"
#include "app/GameSetup.h"
#include "engine/anim/Director.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderSettings.h"
#include "gameplay/checkpoints/Checkpoint.h"
#include "gameplay/collectibles/Diamond.h"
#include "gameplay/environment/SetMaterialColor.h"
#include "gameplay/line/MainLine.h"
#include "gameplay/rig/CameraController.h"
#include "gameplay/triggers/GuidelineManager.h"
#include "gameplay/triggers/TapField.h"
#include "music/AudioPlayer.h"
#include "presentation/FollowTo.h"
#include "presentation/SelfRotating.h"
#include "presentation/SelfRotating2.h"
#include "storage/LevelDataStorage.h"

namespace level_run {

inline constexpr double kFrame = 1.0 / 60;
inline constexpr float kTolerance = 1e-4f;

// The music's play position; -1 without a music player (asking for the instance would make one).
inline double MusicPosition() {
  Veltor::AudioPlayer* player = engine::FindObjectOfType<Veltor::AudioPlayer>();
  return player ? player->PlaybackTime() : -1;
}

inline std::string LevelName(int level) {
  return "Level" + std::to_string(level);
}

// The parts of a level's beat map the runs need.
struct BeatMap {
  std::vector<double> turns;  // music times of the corners (the start itself left out)
  double lastBeat = 0;        // where the end gate stands
};

inline std::optional<BeatMap> ReadBeatMap(int level) {
  const auto path = engine::Resources::Root() / "Music" / (LevelName(level) + ".beats.json");
  std::ifstream in(path);
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.contains("turns") || !j.contains("beats") || j["beats"].empty()) return std::nullopt;
  BeatMap map;
  for (const auto& t : j["turns"])
    if (t["time"].get<double>() > 1e-6) map.turns.push_back(t["time"].get<double>());
  map.lastBeat = j["beats"].back().get<double>();
  return map;
}

// "GameObject names" are not unique ("Post", "Trigger"): objects are named by their path.
inline std::string PathOf(const engine::GameObject& g) {
  std::string path = g.Name();
  for (engine::Transform* p = g.GetTransform()->Parent(); p; p = p->Parent())
    path = p->GetGameObject()->Name() + "/" + path;
  return path;
}

inline std::string Show(const engine::Vector3& v) {
  return fmt::format("({:.5f}, {:.5f}, {:.5f})", v.x, v.y, v.z);
}
inline std::string Show(const engine::Color& c) {
  return fmt::format("({:.5f}, {:.5f}, {:.5f}, {:.5f})", c.r, c.g, c.b, c.a);
}
inline std::string Show(const engine::Quaternion& q) {
  return Show(q.EulerAngles()) + " deg";
}
inline std::string Show(float f) {
  return fmt::format("{:.5f}", f);
}
inline std::string Show(double f) {
  return fmt::format("{:.5f}", f);
}
inline std::string Show(bool b) {
  return b ? "true" : "false";
}
inline std::string Show(int i) {
  return std::to_string(i);
}

inline bool Near(float a, float b) {
  return std::fabs(a - b) <= kTolerance;
}
inline bool Near(double a, double b) {
  return std::fabs(a - b) <= kTolerance;
}
inline bool Near(bool a, bool b) {
  return a == b;
}
inline bool Near(int a, int b) {
  return a == b;
}
inline bool Near(const engine::Vector3& a, const engine::Vector3& b) {
  return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z);
}
inline bool Near(const engine::Color& a, const engine::Color& b) {
  return Near(a.r, b.r) && Near(a.g, b.g) && Near(a.b, b.b) && Near(a.a, b.a);
}
// q and -q are the same rotation.
inline bool Near(const engine::Quaternion& a, const engine::Quaternion& b) {
  const float s = engine::Quaternion::Dot(a, b) < 0 ? -1.0f : 1.0f;
  return Near(a.x, s * b.x) && Near(a.y, s * b.y) && Near(a.z, s * b.z) && Near(a.w, s * b.w);
}

// Objects whose pose a revival leaves to something else, with the reason; everything below them
// goes with them.
struct PoseExclusion {
  const char* reason;
  bool (*applies)(const engine::GameObject&);
};
inline const std::vector<PoseExclusion>& PoseExclusions() {
  static const std::vector<PoseExclusion> table = {
      {"the line: checked against the crown's revival position",
       [](const engine::GameObject& g) { return g.GetComponent<Veltor::MainLine>() != nullptr; }},
      {"the sun: checked with its light",
       [](const engine::GameObject& g) { return g.GetComponent<engine::Light>() != nullptr; }},
      {"the camera rig's follower is put at the revival position; holder and camera are checked on their own",
       [](const engine::GameObject& g) { return g.GetComponent<Veltor::CameraController>() != nullptr; }},
      {"crowns and diamonds spin about their own axis while shown",
       [](const engine::GameObject& g) {
         return g.GetComponent<Veltor::Checkpoint>() != nullptr || g.GetComponent<Veltor::Diamond>() != nullptr;
       }},
      {"free spinners: nothing rewinds them",
       [](const engine::GameObject& g) {
         return g.GetComponent<Veltor::SelfRotating>() != nullptr || g.GetComponent<Veltor::SelfRotating2>() != nullptr;
       }},
      {"followers go where their target goes",
       [](const engine::GameObject& g) { return g.GetComponent<Veltor::FollowTo>() != nullptr; }},
  };
  return table;
}
inline bool PoseExcluded(const engine::GameObject& g) {
  for (const engine::Transform* t = g.GetTransform(); t; t = t->Parent())
    for (const PoseExclusion& e : PoseExclusions())
      if (e.applies(*t->GetGameObject())) return true;
  return false;
}

struct ObjectState {
  engine::Ref<engine::GameObject> object;
  std::string path;
  bool active = false;
  bool posed = false;  // its pose is compared
  engine::Vector3 position;
  engine::Quaternion rotation;
  engine::Vector3 scale;
};

// What a revival at a crown must put back as it was when the crown was taken.
struct Environment {
  bool fog = false;
  int fogMode = 0;
  engine::Color fogColor;
  float fogStart = 0, fogEnd = 0, fogDensity = 0;
  int ambientMode = 0;
  engine::Color ambientColor;
  engine::Quaternion sunRotation;
  engine::Color sunColor;
  float sunIntensity = 0, sunShadowStrength = 0;
  engine::Vector3 holderPosition;
  engine::Quaternion holderRotation;
  float cameraDistance = 0, fieldOfView = 0, farClip = 0;
  engine::Color background;
  std::vector<std::pair<std::string, engine::Color>> materials;  // every material a trigger or track recolours
  std::vector<std::pair<std::string, float>> effects;            // post-processing values, by effect and name
  std::vector<ObjectState> objects;                              // every object of the prepared level
  std::vector<std::pair<std::string, bool>> diamonds;            // "<path> taken" and "<path> shown"
  double musicTime = 0;
};

inline Environment CaptureEnvironment(const std::vector<engine::Ref<engine::GameObject>>& levelObjects) {
  using engine::RenderSettings;
  Environment e;
  e.fog = RenderSettings::fog;
  e.fogMode = static_cast<int>(RenderSettings::fogMode);
  e.fogColor = RenderSettings::fogColor;
  e.fogStart = RenderSettings::fogStartDistance;
  e.fogEnd = RenderSettings::fogEndDistance;
  e.fogDensity = RenderSettings::fogDensity;
  e.ambientMode = static_cast<int>(RenderSettings::ambientMode);
  e.ambientColor = RenderSettings::AmbientLight();
  Veltor::MainLine* line = Veltor::MainLine::Instance();
  if (line && line->sceneLight) {
    e.sunRotation = line->sceneLight->GetTransform()->Rotation();
    e.sunColor = line->sceneLight->color;
    e.sunIntensity = line->sceneLight->intensity;
    e.sunShadowStrength = line->sceneLight->shadowStrength;
  }
  if (Veltor::CameraController* rig = Veltor::CameraController::Instance(); rig && rig->holder) {
    e.holderPosition = rig->holder->LocalPosition();
    e.holderRotation = rig->holder->LocalRotation();
  }
  if (line && line->sceneCamera) {
    e.cameraDistance = line->sceneCamera->GetTransform()->LocalPosition().z;
    e.fieldOfView = line->sceneCamera->fieldOfView;
    e.farClip = line->sceneCamera->farClipPlane;
    e.background = line->sceneCamera->backgroundColor;
  }
  std::vector<engine::Material*> seen;
  for (Veltor::SetMaterialColor* s : engine::FindObjectsOfType<Veltor::SetMaterialColor>(true)) {
    engine::Material* m = s->material.get();
    if (!m || std::find(seen.begin(), seen.end(), m) != seen.end()) continue;
    seen.push_back(m);
    e.materials.emplace_back(m->Path().empty() ? m->Name() : m->Path(), m->MainColor());
  }
  for (engine::Director* d : engine::FindObjectsOfType<engine::Director>(true)) {
    if (!d->GetTimeline()) continue;
    for (const engine::TimelineTrack& t : d->GetTimeline()->tracks) {
      if (t.type != "Material" || !t.data.contains("material")) continue;
      auto m = engine::Resources::Load<engine::Material>(t.data["material"].get<std::string>());
      if (m) e.materials.emplace_back(m->Path() + " (" + t.name + ")", m->MainColor());
    }
  }
  for (engine::PostProcessVolume* v : engine::PostProcessVolume::All()) {
    if (!v->profile) continue;
    const std::string at = v->GetGameObject()->Name() + " ";
    if (auto* b = v->profile->GetSetting<engine::Bloom>()) {
      e.effects.emplace_back(at + "bloom intensity", b->intensity);
      e.effects.emplace_back(at + "bloom threshold", b->threshold);
    }
    if (auto* g = v->profile->GetSetting<engine::ColorGrading>()) {
      e.effects.emplace_back(at + "saturation", g->saturation);
      e.effects.emplace_back(at + "contrast", g->contrast);
      e.effects.emplace_back(at + "temperature", g->temperature);
    }
    if (auto* g = v->profile->GetSetting<engine::Vignette>()) e.effects.emplace_back(at + "vignette", g->intensity);
  }
  for (const auto& ref : levelObjects) {
    if (!ref) continue;
    engine::GameObject& g = *ref;
    engine::Transform* t = g.GetTransform();
    e.objects.push_back(
        {ref, PathOf(g), g.ActiveSelf(), !PoseExcluded(g), t->Position(), t->Rotation(), t->LocalScale()});
  }
  for (Veltor::Diamond* d : engine::FindObjectsOfType<Veltor::Diamond>(true)) {
    e.diamonds.emplace_back(PathOf(*d->GetGameObject()) + " taken", d->Got);
    e.diamonds.emplace_back(PathOf(*d->GetGameObject()) + " shown", d->MeshRenderer && d->MeshRenderer->Enabled());
  }
  e.musicTime = MusicPosition();
  return e;
}

// Every difference between `was` and `now`, named; empty when they agree within the tolerance.
inline std::vector<std::string> Differences(const Environment& was, const Environment& now) {
  std::vector<std::string> out;
  auto check = [&out](const std::string& what, const auto& a, const auto& b) {
    if (!Near(a, b)) out.push_back(what + ": " + Show(a) + " then, " + Show(b) + " now");
  };
  check("fog on", was.fog, now.fog);
  check("fog mode", was.fogMode, now.fogMode);
  check("fog colour", was.fogColor, now.fogColor);
  check("fog start", was.fogStart, now.fogStart);
  check("fog end", was.fogEnd, now.fogEnd);
  check("fog density", was.fogDensity, now.fogDensity);
  check("ambient mode", was.ambientMode, now.ambientMode);
  check("ambient colour", was.ambientColor, now.ambientColor);
  check("sun rotation", was.sunRotation, now.sunRotation);
  check("sun colour", was.sunColor, now.sunColor);
  check("sun intensity", was.sunIntensity, now.sunIntensity);
  check("sun shadow strength", was.sunShadowStrength, now.sunShadowStrength);
  check("camera holder local position", was.holderPosition, now.holderPosition);
  check("camera holder local rotation", was.holderRotation, now.holderRotation);
  check("camera distance", was.cameraDistance, now.cameraDistance);
  check("field of view", was.fieldOfView, now.fieldOfView);
  check("far clip", was.farClip, now.farClip);
  check("camera background", was.background, now.background);
  for (const auto& [name, colour] : was.materials) {
    auto it = std::find_if(now.materials.begin(), now.materials.end(), [&n = name](auto& m) { return m.first == n; });
    if (it == now.materials.end())
      out.push_back("material " + name + ": gone");
    else
      check("material " + name + " colour", colour, it->second);
  }
  for (const auto& [name, value] : was.effects) {
    auto it = std::find_if(now.effects.begin(), now.effects.end(), [&n = name](auto& m) { return m.first == n; });
    if (it != now.effects.end()) check("post " + name, value, it->second);
  }
  for (const ObjectState& o : was.objects) {
    auto it = std::find_if(now.objects.begin(), now.objects.end(),
                           [&](const ObjectState& n) { return n.object.Get() == o.object.Get() && n.object; });
    if (it == now.objects.end()) {
      out.push_back(o.path + ": destroyed");
      continue;
    }
    check(o.path + " active", o.active, it->active);
    if (!o.posed) continue;
    check(o.path + " position", o.position, it->position);
    check(o.path + " rotation", o.rotation, it->rotation);
    check(o.path + " scale", o.scale, it->scale);
  }
  for (const auto& [name, value] : was.diamonds) {
    auto it = std::find_if(now.diamonds.begin(), now.diamonds.end(), [&n = name](auto& d) { return d.first == n; });
    if (it != now.diamonds.end()) check(name, value, it->second);
  }
  return out;
}

inline std::string Lines(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += "  " + l + "\n";
  return s;
}

// One thing that happened to the line.
struct RunEvent {
  long long frame = 0;  // frames after the run's first start
  std::string kind;     // start, turn, diamond, crown, death, revival, win
  engine::Vector3 position;
  double musicTime = -1;
};

// A fresh world and preference store for each test.
class LevelRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app::GameSetup::Install({true});
    engine::Log::SetConsoleEnabled(false);
    engine::FrameLoop::ResetWorld();
    engine::Input::Reset();
    engine::Physics::ApplySettings();
    Veltor::NewUI::LevelDataStorage::LevelDictionary.clear();
    ASSERT_FALSE(dir_.Path().empty());
    engine::Prefs::Open(PrefsPath());
  }
  void TearDown() override {
    Veltor::GuidelineManager::SetAutoplayAll(false);
    engine::FrameLoop::ResetWorld();
    engine::Input::Reset();
    engine::Prefs::Close();
  }
  std::string PrefsPath() const { return dir_.File("prefs.db"); }

  test_support::TempDir dir_{"level-run"};
};

class LevelRun {
 public:
  // How the taps of the run are made.
  enum class Player {
    None,       // only the starting tap and the taps asked for
    BeatTimes,  // at the beat map's turn times, on the game clock from the start (which keeps to the music)
    Fields,     // where the line reaches the next tap field, as someone watching the track would
  };

  explicit LevelRun(int level) : level_(level), name_(LevelName(level)) {}
  ~LevelRun() {
    engine::FrameLoop::RemoveSystem(kSystem);
    if (Veltor::MainLine* line = line_.Get()) {
      line->OnStart.Remove(tokens_[0]);
      line->OnTurn.Remove(tokens_[1]);
      line->OnDie.Remove(tokens_[2]);
      line->OnReset.Remove(tokens_[3]);
    }
  }
  LevelRun(const LevelRun&) = delete;
  LevelRun& operator=(const LevelRun&) = delete;

  // Loads the level and runs it until the line takes the starting tap. Headless, the music decodes
  // as it loads, so the preparation lasts the same frames however fast the machine is.
  ::testing::AssertionResult Load() {
    auto beats = ReadBeatMap(level_);
    if (!beats) return ::testing::AssertionFailure() << "no beat map for " << name_;
    beats_ = *beats;
    app::RunOptions o;
    o.scene = name_;
    o.frames = 600;
    o.afterFrame = [] {
      Veltor::MainLine* line = Veltor::MainLine::Instance();
      return !(line && line->allowClick);
    };
    if (!app::GameRunner::Run(o).loaded) return ::testing::AssertionFailure() << name_ << " did not load";
    line_ = Veltor::MainLine::Instance();
    if (!line_ || !line_->allowClick) return ::testing::AssertionFailure() << name_ << ": the line did not get ready";

    engine::World::Get().ForEachObject([this](engine::GameObject& g) { levelObjects_.emplace_back(&g); });
    for (Veltor::TapField* f : engine::FindObjectsOfType<Veltor::TapField>()) fields_.emplace_back(f);
    std::sort(fields_.begin(), fields_.end(), [](auto& a, auto& b) { return a->tapTime < b->tapTime; });

    Veltor::MainLine* line = line_.Get();
    tokens_[0] = line->OnStart.Add([this] {
      if (startFrame_ < 0) {
        startFrame_ = engine::Time::FrameCount();
        startTime_ = engine::Time::GameTime();
      }
      Log("start");
    });
    tokens_[1] = line->OnTurn.Add([this] {
      ++turns_;
      Log("turn");
    });
    tokens_[2] = line->OnDie.Add([this] {
      ++deaths_;
      Log("death");
    });
    tokens_[3] = line->OnReset.Add([this] {
      Log("revival");
      diamonds_ = line_->DiamondCount;
      crowns_ = line_->CheckpointCount;
      // The player picks up the fields from the crown's music time on.
      nextTurn_ = nextField_ = 0;
      const double music = MusicPosition();
      while (nextTurn_ < beats_.turns.size() && beats_.turns[nextTurn_] <= music) ++nextTurn_;
      while (nextField_ < fields_.size() && fields_[nextField_] && fields_[nextField_]->tapTime <= music) ++nextField_;
    });
    // Right after each physics step, where crowns and diamonds are taken.
    engine::FrameLoop::AddSystem(
        engine::FramePhase::FixedStep, kSystem, [this] { Poll(); }, 1);
    return ::testing::AssertionSuccess();
  }

  Veltor::MainLine* Line() const { return line_.Get(); }
  const BeatMap& Beats() const { return beats_; }
  const std::vector<engine::Ref<engine::GameObject>>& LevelObjects() const { return levelObjects_; }
  void SetPlayer(Player p) { player_ = p; }
  // A tap seen by the next frame.
  void Tap() { pendingTaps_++; }
  // A tap in the first frame whose music position reaches `musicTime`.
  void TapAtMusicTime(double musicTime) { extraTaps_.push_back(musicTime); }

  // Runs frames until `done` holds (true) or `seconds` of game time have passed (false).
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    bool reached = false;
    app::RunOptions o;
    o.seconds = seconds;
    o.beforeFrame = [this] { Play(); };
    o.afterFrame = [&] {
      Poll();
      if (line_ && line_->Won && line_->Stopped && !won_) {
        won_ = true;
        Log("win");
      }
      reached = done();
      return !reached;
    };
    app::GameRunner::Run(o);
    return reached;
  }
  // Starts the run with one tap and plays until the win or a death (false on neither).
  bool PlayToEnd() {
    Tap();
    const int deaths = deaths_;
    return RunUntil([&] { return Won() || deaths_ > deaths; }, beats_.lastBeat + 10);
  }
  bool Won() const { return line_ && line_->Won && line_->Stopped; }

  int Turns() const { return turns_; }
  int Deaths() const { return deaths_; }
  int PlayerTaps() const { return playerTaps_; }
  const std::vector<RunEvent>& Events() const { return events_; }
  // The environment in the physics step that took the second crown.
  const std::optional<Environment>& AtSecondCrown() const { return atSecondCrown_; }

  // One line per event: frame, kind, the line's position to 1e-3, the music's to 1e-4.
  std::string EventLog() const {
    std::string s;
    for (const RunEvent& e : events_)
      s += fmt::format("{} {} {:.3f} {:.3f} {:.3f} {:.4f}\n", e.frame, e.kind, e.position.x, e.position.y, e.position.z,
                       e.musicTime);
    return s;
  }

 private:
  static constexpr const char* kSystem = "level run watch";

  void Log(const std::string& kind) {
    const long long frame = startFrame_ < 0 ? 0 : engine::Time::FrameCount() - startFrame_;
    const engine::Vector3 p = line_ ? line_->GetTransform()->Position() : engine::Vector3::Zero();
    // "-0.000" and "0.000" are the same place.
    auto clean = [](float v) { return std::fabs(v) < 5e-4f ? 0.0f : v; };
    const double music = MusicPosition();
    events_.push_back({frame, kind, {clean(p.x), clean(p.y), clean(p.z)}, std::fabs(music) < 5e-5 ? 0.0 : music});
  }

  void Poll() {
    if (!line_) return;
    for (; diamonds_ < line_->DiamondCount; ++diamonds_) Log("diamond");
    diamonds_ = line_->DiamondCount;
    for (; crowns_ < line_->CheckpointCount; ++crowns_) Log("crown");
    crowns_ = line_->CheckpointCount;
    if (line_->Checkpoint2 && !atSecondCrown_) atSecondCrown_ = CaptureEnvironment(levelObjects_);
  }

  void Play() {
    int taps = pendingTaps_;
    pendingTaps_ = 0;
    const double music = MusicPosition();
    // The music this frame will show is one frame on; the tap turns the line where the last frame left it.
    for (auto it = extraTaps_.begin(); it != extraTaps_.end();)
      if (music >= 0 && *it <= music + 1.5 * kFrame) {
        ++taps;
        it = extraTaps_.erase(it);
      } else {
        ++it;
      }
    if (line_ && line_->Started && !line_->Stopped) {
      // The starting frame moved the line already.
      const double ran = engine::Time::GameTime() - (startTime_ - kFrame);
      if (player_ == Player::BeatTimes && nextTurn_ < beats_.turns.size() &&
          beats_.turns[nextTurn_] <= ran + kFrame + 1e-9) {
        // At its own moment in the coming frame: the line turns where it is then.
        const double into = std::clamp(beats_.turns[nextTurn_] - ran, 0.0, kFrame);
        engine::Input::InjectTap({100, 100}, engine::Time::UnscaledTime() + into);
        ++nextTurn_;
        ++playerTaps_;
      } else if (player_ == Player::Fields && FieldReached()) {
        ++nextField_;
        ++playerTaps_;
        ++taps;
      }
    }
    for (int i = 0; i < taps; ++i) engine::Input::InjectTap({100, 100}, engine::Time::UnscaledTime());
  }

  // The next field lies on the line's way, no more than half a frame's travel ahead.
  bool FieldReached() const {
    if (nextField_ >= fields_.size() || !fields_[nextField_]) return false;
    engine::Transform* t = line_->GetTransform();
    engine::Vector3 ahead = fields_[nextField_]->GetTransform()->Position() - t->Position();
    ahead.y = 0;
    engine::Vector3 forward = t->Forward();
    forward.y = 0;
    forward = forward.Normalized();
    const float along = engine::Vector3::Dot(ahead, forward);
    const float aside = (ahead - forward * along).Magnitude();
    const float step = line_->PlayerSpeed * 5 * static_cast<float>(kFrame);
    return aside < 1 && along <= step / 2 && along > -step;
  }

  int level_;
  std::string name_;
  BeatMap beats_;
  engine::Ref<Veltor::MainLine> line_;
  engine::EventToken tokens_[4]{};
  std::vector<engine::Ref<engine::GameObject>> levelObjects_;
  std::vector<engine::Ref<Veltor::TapField>> fields_;
  Player player_ = Player::None;
  size_t nextTurn_ = 0;
  size_t nextField_ = 0;
  int pendingTaps_ = 0;
  std::vector<double> extraTaps_;
  int playerTaps_ = 0;
  int turns_ = 0;
  int deaths_ = 0;
  int diamonds_ = 0;
  int crowns_ = 0;
  bool won_ = false;
  long long startFrame_ = -1;
  double startTime_ = 0;
  std::vector<RunEvent> events_;
  std::optional<Environment> atSecondCrown_;
};

}  // namespace level_run
