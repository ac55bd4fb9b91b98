/*
 * Follows scene documents from file to live objects and back. The tests load fixture scenes, look
 * objects up by name and check field values, references, persistent calls, the moment Awake runs
 * and the order of children. The round trip writes a loaded scene, parses the text, builds it into
 * a second scene and writes that again; SameDocument then compares the two JSON trees. The
 * remaining tests cover calling methods by name, floats that JSON cannot express as numbers, and
 * scene names that point outside the assets.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TestTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneDocument.h"

using namespace engine;
using datatest::DataTest;
using datatest::Named;
using datatest::Spinner;

namespace {

// Same document, numbers within a tolerance (Euler angles pass through quaternions).
::testing::AssertionResult SameDocument(const Json& a, const Json& b, const std::string& at = "$") {
  // Numbers are handled before the type check because JSON integers and floats have different
  // types: 1 and 1.0 should count as equal here.
  if (a.is_number() && b.is_number()) {
    // The tolerance is absolute, so it suits values of ordinary size. Infinities and NaN are
    // written as strings and are therefore compared by the equality test at the end.
    if (std::fabs(a.get<double>() - b.get<double>()) <= 1e-4) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << at << ": " << a.dump() << " vs " << b.dump();
  }
  // Equal sizes are what allow the loops below to walk both sides while checking the end of just
  // one.
  if (a.type() != b.type() || a.size() != b.size())
    return ::testing::AssertionFailure() << at << ": " << a.dump() << " vs " << b.dump();
  if (a.is_array()) {
    // Stops at the first difference and hands it up unchanged; the path grows on the way down, for
    // example "$.objects[0].layer".
    for (size_t i = 0; i < a.size(); ++i)
      if (auto r = SameDocument(a[i], b[i], at + "[" + std::to_string(i) + "]"); !r) return r;
    return ::testing::AssertionSuccess();
  }
  if (a.is_object()) {
    // Both iterators advance together, so keys are compared position by position and the first
    // differing key ends the comparison.
    auto ia = a.begin();
    auto ib = b.begin();
    for (; ia != a.end(); ++ia, ++ib) {
      if (ia.key() != ib.key())
        return ::testing::AssertionFailure() << at << ": key " << ia.key() << " vs " << ib.key();
      if (auto r = SameDocument(ia.value(), ib.value(), at + "." + ia.key()); !r) return r;
    }
    return ::testing::AssertionSuccess();
  }
  // What is left here is strings, booleans and null, which must match exactly.
  if (a == b) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << at << ": " << a.dump() << " vs " << b.dump();
}

}  // namespace

TEST_F(DataTest, SceneReadsEveryValueTypeAndResolvesReferences) {
  SceneManager::LoadScene("Full");
  GameObject* hub = Named("Hub");
  GameObject* arm = Named("Arm");
  GameObject* tip = Named("Tip");
  // Stops the test before the pointers are used; a missing object would otherwise crash it.
  ASSERT_TRUE(hub && arm && tip);
  EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Full");
  EXPECT_EQ(hub->Tag(), "Player");
  EXPECT_EQ(hub->Layer(), 4);
  EXPECT_EQ(tip->Layer(), 5);
  EXPECT_FALSE(arm->ActiveSelf());
  EXPECT_EQ(arm->GetTransform()->Parent(), hub->GetTransform());
  EXPECT_EQ(tip->GetTransform()->Parent(), arm->GetTransform());
  EXPECT_EQ(hub->GetTransform()->LocalPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(hub->GetTransform()->LocalRotation(), Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(hub->GetTransform()->LocalScale(), Vector3(2, 2, 2));
  EXPECT_EQ(arm->GetTransform()->LocalPosition(), Vector3(0, 1, 0));
  EXPECT_EQ(arm->GetTransform()->LocalScale(), Vector3(1, 1, 1));

  auto* s = hub->GetComponent<Spinner>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->TypeName(), "Test.Spinner");
  EXPECT_FALSE(s->Enabled());
  EXPECT_EQ(s->label, "hub");
  EXPECT_FLOAT_EQ(s->speed, 2.5f);
  EXPECT_EQ(s->count, -7);
  EXPECT_TRUE(s->flag);
  EXPECT_DOUBLE_EQ(s->precise, 0.125);
  // This is 2^53 + 1, which a double cannot hold. Had the value passed through one, it would have
  // come out as 9007199254740992.
  EXPECT_EQ(s->big, 9007199254740993LL);
  EXPECT_EQ(s->v2, Vector2(1, 2));
  EXPECT_EQ(s->v3, Vector3(1, 2, 3));
  EXPECT_EQ(s->v4, Vector4(1, 2, 3, 4));
  EXPECT_EQ(s->rot, Quaternion::Identity());
  EXPECT_EQ(s->color, Color(1, 0.5f, 0.25f, 1));
  EXPECT_EQ(s->color32.r, 255);
  EXPECT_EQ(s->color32.g, 128);
  EXPECT_EQ(s->color32.a, 255);
  EXPECT_EQ(s->rect, Rect(0, 0, 10, 20));
  EXPECT_EQ(s->mood, datatest::Mood::Angry);
  EXPECT_EQ(s->level, datatest::Level::High);
  // Bits 4 and 5, together 48, are the same layer numbers that Hub and Tip carry above.
  EXPECT_EQ(s->mask.value, (1u << 4) | (1u << 5));
  // The literal is split because a hex escape takes in as many hex digits as follow: unsplit, \xa9
  // and the letter e would be read as \xa9e.
  EXPECT_EQ(s->text,
            "Arriv\xc3\xa9"
            "e \xe2\x9c\x93");
  EXPECT_EQ(s->steps, (std::vector<int>{1, 2, 3}));
  EXPECT_FLOAT_EQ(s->tuning.gain, 0.5f);
  EXPECT_EQ(s->tuning.steps, std::vector<int>{4});
  EXPECT_EQ(s->weights, (std::map<std::string, float>{{"a", 1.0f}, {"b", 2.5f}}));

  auto tipOthers = tip->GetComponents<datatest::Other>();
  // The size must be asserted before indexing. Two components of one type on the same object are
  // what make an index in a reference necessary.
  ASSERT_EQ(tipOthers.size(), 2u);
  EXPECT_EQ(s->target.Get(), arm);
  EXPECT_EQ(s->peer.Get(), tip->GetComponent<Spinner>());
  EXPECT_EQ(s->firstSpinner.Get(), tip->GetComponent<Spinner>());
  EXPECT_EQ(s->anchor.Get(), arm->GetTransform());
  EXPECT_EQ(s->behaviour.Get(), tipOthers[0]);
  EXPECT_EQ(s->second.Get(), tipOthers[1]);
  EXPECT_EQ(tipOthers[1]->note, "second");
  ASSERT_EQ(s->others.size(), 3u);
  EXPECT_EQ(s->others[0].Get(), arm);
  // An empty entry keeps its place in the list, so the entry for Tip stays at index 2.
  EXPECT_FALSE(s->others[1].WasSet());
  EXPECT_EQ(s->others[2].Get(), tip);
  ASSERT_NE(s->effect, nullptr);
  // Pointer equality: the field and a direct load must yield the same Template object, not two
  // equal ones.
  EXPECT_EQ(s->effect, Resources::Load<Template>("Prefabs/Bullet"));
  EXPECT_EQ(s->effect->Name(), "Bullet");
}

TEST_F(DataTest, PersistentCallsInvokeMethodsWithTheirArguments) {
  SceneManager::LoadScene("Full");
  auto* hub = Named("Hub")->GetComponent<Spinner>();
  auto* tip = Named("Tip")->GetComponent<Spinner>();
  GameObject* arm = Named("Arm");
  ASSERT_EQ(hub->onDone.persistentCalls.size(), 5u);
  EXPECT_EQ(hub->onDone.persistentCalls[0].method, "SetSpeed");
  EXPECT_EQ(hub->onDone.persistentCalls[0].target.Get(), tip);
  // Speed is checked before the call as well, so the 4.0 seen afterwards can be credited to Invoke
  // and not to the loaded value.
  EXPECT_FLOAT_EQ(tip->speed, 1.5f);

  hub->onDone.Invoke();
  EXPECT_FLOAT_EQ(tip->speed, 4.0f);  // an integer argument for a float method
  EXPECT_EQ(tip->lastText, "hi");
  EXPECT_EQ(tip->pointed.Get(), Named("Hub"));
  EXPECT_EQ(tip->pings, 1);  // a method of the base's list
  EXPECT_TRUE(arm->ActiveSelf());
}

TEST_F(DataTest, MethodsAreCallableByName) {
  GameObject* g = GameObject::Create("Caller");
  auto* s = g->AddComponent<Spinner>();
  // The integer 3 is accepted for a float method. The reverse is refused further down, where
  // SetCount is given 2.5f.
  EXPECT_TRUE(TypeRegistry::Invoke(*s, "SetSpeed", 3));
  EXPECT_FLOAT_EQ(s->speed, 3.0f);
  EXPECT_TRUE(TypeRegistry::Invoke(*s, "SetCount", 5));
  EXPECT_EQ(s->count, 5);
  EXPECT_TRUE(TypeRegistry::Invoke(*s, "Spin"));
  EXPECT_EQ(s->spins, 1);
  // A reference argument is wrapped as Ref<Object>, whatever the type of the object it points to.
  EXPECT_TRUE(TypeRegistry::Invoke(*s, "Point", Ref<Object>(g)));
  EXPECT_EQ(s->pointed.Get(), g);
  EXPECT_TRUE(TypeRegistry::Invoke(*g, "SetActive", false));
  EXPECT_FALSE(g->ActiveSelf());

  LogCapture cap;
  EXPECT_FALSE(TypeRegistry::Invoke(*s, "Fly"));
  EXPECT_FALSE(TypeRegistry::Invoke(*s, "SetCount", 2.5f));
  EXPECT_FALSE(TypeRegistry::Invoke(*s, "SetSpeed"));
  // Count still holds the 5 set earlier, so the refused call did not cut 2.5 down to 2 and run
  // anyway.
  EXPECT_EQ(s->count, 5);
  EXPECT_TRUE(cap.Contains("[TypeRegistry] Test.Spinner has no scene-callable method \"Fly\""));
  EXPECT_TRUE(cap.Contains("[TypeRegistry] Test.Spinner.SetCount takes an integer"));
  EXPECT_TRUE(cap.Contains("[TypeRegistry] Test.Spinner.SetSpeed takes a number"));
}

TEST_F(DataTest, AwakeOfTheFirstObjectFindsTheLastOne) {
  SceneManager::LoadScene("Order");
  auto* first = Named("First")->GetComponent<Spinner>();
  // Exactly one call: loading must neither skip Awake nor run it twice.
  EXPECT_EQ(first->awakes, 1);
  EXPECT_TRUE(first->awakeSawLast);
  EXPECT_FLOAT_EQ(first->awakePeerSpeed, 7.0f);  // the peer's fields are read before any Awake
}

TEST_F(DataTest, InactiveObjectsWakeWhenActivated) {
  SceneManager::LoadScene("Order");
  auto* dreamer = Named("Dreamer")->GetComponent<Spinner>();
  EXPECT_EQ(dreamer->awakes, 0);
  FrameLoop::RunFrame(1.0 / 60);
  // A frame alone must not wake it; activation is what counts.
  EXPECT_EQ(dreamer->awakes, 0);
  // The object switched on is Sleeper, while the component being watched sits on Dreamer, so the
  // activation has to reach beyond the object it is called on.
  Named("Sleeper")->SetActive(true);
  // No frame is run in between, so Awake has to happen inside SetActive.
  EXPECT_EQ(dreamer->awakes, 1);
}

TEST_F(DataTest, ChildrenFollowTheOrderOfTheList) {
  SceneManager::LoadScene("Order");
  Transform* holder = Named("Holder")->GetTransform();
  ASSERT_EQ(holder->ChildCount(), 2);
  // ChildB comes before ChildA, so an implementation that sorted children by name would fail.
  EXPECT_EQ(holder->GetChild(0)->GetGameObject()->Name(), "ChildB");
  EXPECT_EQ(holder->GetChild(1)->GetGameObject()->Name(), "ChildA");
}

TEST_F(DataTest, WrittenSceneReadsBackToTheSameDocument) {
  SceneManager::LoadScene("Full");
  Json first = SceneDocument::WriteScene(*SceneManager::GetActiveScene());

  // The written form, where the format leaves a choice.
  const Json& hub = first["objects"][0];
  EXPECT_EQ(hub["id"], 1);
  // A root is written with an explicit null parent, while a child names its parent by id, as in
  // the next check.
  EXPECT_EQ(hub["parent"], nullptr);
  EXPECT_EQ(first["objects"][1]["parent"], 1);
  EXPECT_EQ(hub["layer"], 4);
  const Json& spinner = hub["components"][0];
  EXPECT_EQ(spinner["type"], "Test.Spinner");
  EXPECT_EQ(spinner["enabled"], false);
  EXPECT_EQ(spinner["mood"], "Angry");
  // The two enum fields differ in form: mood is written by name, level as its number.
  EXPECT_EQ(spinner["level"], 2);
  // Compares the text rather than the value, to pin down how the float is spelled.
  EXPECT_EQ(spinner["speed"].dump(), "2.5");
  EXPECT_EQ(spinner["effect"], Json::parse(R"({"asset": "Prefabs/Bullet"})"));
  EXPECT_EQ(spinner["peer"], Json::parse(R"({"ref": 3, "component": "Test.Spinner"})"));
  // Index 1 picks the second Test.Other on object 3. The reference to the Spinner above has no
  // index, as it means the first of its type.
  EXPECT_EQ(spinner["second"], Json::parse(R"({"ref": 3, "component": "Test.Other", "index": 1})"));
  EXPECT_EQ(spinner["anchor"], Json::parse(R"({"ref": 2, "component": "Transform"})"));
  // Ping takes no argument, so the written call has no "argument" key at all.
  EXPECT_EQ(spinner["onDone"][3],
            Json::parse(R"({"target": {"ref": 3, "component": "Test.Spinner"}, "method": "Ping"})"));

  // Opened before parsing so that complaints from the parse, the build and the second write are
  // all counted at the end.
  LogCapture cap;
  auto doc = SceneDocument::Parse(SceneDocument::ToText(first), "Copy.scene.json");
  ASSERT_NE(doc, nullptr);
  // The copy gets its own scene while the first stays loaded. A reference that led back to the
  // first scene would lie outside the written objects and come out as null, which the comparison
  // would catch.
  Scene* copy = SceneManager::CreateScene("Copy");
  ASSERT_TRUE(doc->Build(copy));
  Json second = SceneDocument::WriteScene(*copy);
  EXPECT_TRUE(SameDocument(first, second));
  EXPECT_EQ(cap.Count(LogLevel::Error), 0);
  EXPECT_EQ(cap.Count(LogLevel::Warning), 0);
}

TEST_F(DataTest, NonFiniteAndShortFloatsRoundTrip) {
  // Widened to a double, 0.1f would print as 0.10000000149011612; the writer has to give the short
  // form instead.
  EXPECT_EQ(WriteContext::Float(0.1f).dump(), "0.1");
  // JSON has no number literals for infinities or NaN, so they are written as strings.
  EXPECT_EQ(WriteContext::Float(INFINITY), "Infinity");
  EXPECT_EQ(WriteContext::Float(-INFINITY), "-Infinity");
  EXPECT_EQ(WriteContext::Float(NAN), "NaN");

  GameObject* g = GameObject::Create("Edge");
  auto* s = g->AddComponent<Spinner>();
  // One float field and one double field, so both codecs have to cope with such values.
  s->speed = -INFINITY;
  s->precise = NAN;
  Json doc = SceneDocument::Write({g});
  auto back = SceneDocument::Parse(SceneDocument::ToText(doc), "Edge");
  ASSERT_NE(back, nullptr);
  std::vector<GameObject*> roots;
  ASSERT_TRUE(back->Build(nullptr, nullptr, &roots));
  auto* t = roots.at(0)->GetComponent<Spinner>();
  EXPECT_EQ(t->speed, -INFINITY);
  // NaN is unequal to itself, so an equality check could not pass here.
  EXPECT_TRUE(std::isnan(t->precise));
}

namespace {

// Scene names come from documents and the command line: none may open a file beside the assets.
TEST_F(DataTest, SceneNamesThatLeaveTheAssetsAreRefused) {
  // The first two names climb at once, while the third enters Sub before climbing out again, so
  // looking just at the start of the name would not be enough.
  for (const char* name : {"../../Scenes/Full", "../../../../../../../../etc/hostname", "Sub/../../../Full"}) {
    SCOPED_TRACE(name);
    // A fresh capture on each turn, so every name has to produce its own refusal message.
    LogCapture cap;
    EXPECT_FALSE(SceneManager::Source()->Exists(name));
    EXPECT_EQ(SceneManager::Source()->Prepare(name), nullptr);
    EXPECT_TRUE(cap.ContainsSubstring("is outside the assets folder; refused"));
  }
}

}  // namespace
