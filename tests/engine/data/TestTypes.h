/*
 * Supplies the components, the fixture and the object lookup that data tests build on. Each
 * reflected type describes its members in a static Reflect function, and RegisterTypes ties
 * component classes to the string names under which data can refer to them. DataTest registers the
 * types, chooses the fixture folder and opens a scene in a fresh world before each test, then
 * resets the world afterwards. Spinner carries the widest range of field kinds, and also has
 * unreflected members that record what its methods and Awake observed, so a test can check effects
 * as well as loaded values.
 */
#pragma once
// Small component types the data tests read and write.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/data/DataModule.h"
#include "engine/data/TypeRegistry.h"

namespace datatest {

enum class Mood { Calm = 0, Angry = 1 };
// Stored in one byte, unlike Mood with its int storage, so a write through the field's address
// must respect the enum's own size. RegisterTypes gives Mood a name table but none to this enum.
enum class Level : int8_t { Low = 0, Mid = 1, High = 2 };

// A plain value type with its own Reflect, embedded in Spinner as a nested field. It is not a
// component and gets no name in RegisterTypes.
struct Tuning {
  float gain = 1;
  std::vector<int> steps;
  static void Reflect(engine::TypeBuilder<Tuning>& t) { t.Field("gain", &Tuning::gain).Field("steps", &Tuning::steps); }
};

// A base with its own list, taken over by Spinner.
class Probe : public engine::Behaviour {
 public:
  std::string label;
  // Left out of Reflect, so it counts Ping calls without being a data field itself.
  int pings = 0;
  void Ping() { ++pings; }
  static void Reflect(engine::TypeBuilder<Probe>& t) { t.Field("label", &Probe::label).Method("Ping", &Probe::Ping); }
};

class Other : public engine::Behaviour {
 public:
  std::string note;
  static void Reflect(engine::TypeBuilder<Other>& t) { t.Field("note", &Other::note); }
};

// Not a behaviour: has no enabled flag.
class Plain : public engine::Component {};

class Spinner : public Probe {
 public:
  float speed = 1;
  int count = 0;
  bool flag = false;
  double precise = 0;
  int64_t big = 0;
  engine::Vector2 v2;
  engine::Vector3 v3;
  engine::Vector4 v4;
  engine::Quaternion rot = engine::Quaternion::Identity();
  engine::Color color = engine::Color::White();
  engine::Color32 color32;
  engine::Rect rect;
  Mood mood = Mood::Calm;
  Level level = Level::Low;
  engine::LayerMask mask;
  std::string text;
  engine::Ref<engine::GameObject> target;
  engine::Ref<Spinner> peer;
  // Shares the type of peer, but Awake reads only peer, so this reference has no effect on the
  // recorded values.
  engine::Ref<Spinner> firstSpinner;
  engine::Ref<engine::Transform> anchor;
  engine::Ref<engine::Behaviour> behaviour;
  engine::Ref<Other> second;
  std::vector<int> steps;
  std::vector<engine::Ref<engine::GameObject>> others;
  Tuning tuning;
  std::map<std::string, float> weights;
  std::shared_ptr<engine::Template> effect;
  engine::SceneEvent onDone;

  // What the callable methods and Awake saw.
  std::string lastText;
  // From here on the members are absent from Reflect; they change through the methods and Awake
  // below.
  engine::Ref<engine::GameObject> pointed;
  int spins = 0;
  int awakes = 0;
  bool awakeSawLast = false;
  // Stays at -1 when peer is empty during Awake, which tells that case apart from a peer with the
  // default speed of 1.
  float awakePeerSpeed = -1;

  void Spin() { ++spins; }
  void SetSpeed(float s) { speed = s; }
  void SetSpeed(float s, float) { speed = s; }  // overloads must not confuse the method list
  void SetCount(int c) { count = c; }
  // Writes lastText and not the reflected text field, so a test can tell a method call from a
  // loaded value.
  void SetText(const std::string& t) { lastText = t; }
  void Point(engine::Ref<engine::GameObject> g) { pointed = g; }

  void Awake() override {
    ++awakes;
    // Records whether an object named Last could already be found when Awake ran, which reveals
    // the order of object creation and Awake.
    awakeSawLast = engine::GameObject::Find("Last") != nullptr;
    if (peer) awakePeerSpeed = peer->speed;
  }

  // Base<Probe>() names the parent whose own Reflect lists label and Ping. SetSpeed is overloaded,
  // so the parameter type of Method has to select one overload for its address to compile.
  static void Reflect(engine::TypeBuilder<Spinner>& t) {
    t.Base<Probe>()
        .Field("speed", &Spinner::speed)
        .Field("count", &Spinner::count)
        .Field("flag", &Spinner::flag)
        .Field("precise", &Spinner::precise)
        .Field("big", &Spinner::big)
        .Field("v2", &Spinner::v2)
        .Field("v3", &Spinner::v3)
        .Field("v4", &Spinner::v4)
        .Field("rot", &Spinner::rot)
        .Field("color", &Spinner::color)
        .Field("color32", &Spinner::color32)
        .Field("rect", &Spinner::rect)
        .Field("mood", &Spinner::mood)
        .Field("level", &Spinner::level)
        .Field("mask", &Spinner::mask)
        .Field("text", &Spinner::text)
        .Field("target", &Spinner::target)
        .Field("peer", &Spinner::peer)
        .Field("firstSpinner", &Spinner::firstSpinner)
        .Field("anchor", &Spinner::anchor)
        .Field("behaviour", &Spinner::behaviour)
        .Field("second", &Spinner::second)
        .Field("steps", &Spinner::steps)
        .Field("others", &Spinner::others)
        .Field("tuning", &Spinner::tuning)
        .Field("weights", &Spinner::weights)
        .Field("effect", &Spinner::effect)
        .Field("onDone", &Spinner::onDone)
        .Method("Spin", &Spinner::Spin)
        .Method("SetSpeed", &Spinner::SetSpeed)
        .Method("SetCount", &Spinner::SetCount)
        .Method("SetText", &Spinner::SetText)
        .Method("Point", &Spinner::Point);
  }
};

// Runs again for each test through SetUp, so the registrations must tolerate being repeated in one
// process. Probe gets no name of its own and is reached as the base of Spinner.
inline void RegisterTypes() {
  engine::DataModule::Install();
  engine::TypeRegistry::Register<Spinner>("Test.Spinner");
  engine::TypeRegistry::Register<Other>("Test.Other");
  engine::TypeRegistry::Register<Plain>("Test.Plain");
  engine::EnumNames::Register<Mood>({{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
}

inline std::filesystem::path Fixtures() {
  return std::filesystem::path(LINEGAME_SOURCE_DIR) / "tests/fixtures/data";
}

class DataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTypes();
    engine::Resources::SetRoot(Fixtures());
    // The reset comes before CreateScene, as the new scene has to live in the fresh world.
    engine::FrameLoop::ResetWorld();
    engine::SceneManager::CreateScene("Test");
  }
  void TearDown() override { engine::FrameLoop::ResetWorld(); }
};

// Returns the first match in iteration order, or null when there is none. The callback cannot stop
// the walk, so the !found test is what keeps a later duplicate from replacing the first.
inline engine::GameObject* Named(std::string_view name) {
  engine::GameObject* found = nullptr;
  engine::World::Get().ForEachObject([&](engine::GameObject& g) {
    if (!found && g.Name() == name) found = &g;
  });
  return found;
}

}  // namespace datatest
