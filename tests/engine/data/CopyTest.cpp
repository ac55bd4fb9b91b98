/*
 * Checks that Instantiate yields separate trees, both from a loaded Template and from a live
 * object. References and persistent calls that point inside the copied tree must lead to the
 * copy's own objects, while those that point outside keep their target. The tests prove this by
 * invoking the copied event and looking at which Spinner changed.
 */
#include <gtest/gtest.h>

#include "TestTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/data/TemplateDocument.h"

using namespace engine;
using datatest::DataTest;
using datatest::Spinner;

namespace {
// Looks the child up through Find and gives null when there is none, so callers assert on the
// result before using it.
GameObject* ChildNamed(GameObject* g, std::string_view name) {
  Transform* t = g->GetTransform()->Find(name);
  return t ? t->GetGameObject() : nullptr;
}
}  // namespace

TEST_F(DataTest, TemplateInstantiatedTwiceGivesIndependentCopies) {
  auto bullet = Resources::Load<Template>("Prefabs/Bullet");
  ASSERT_NE(bullet, nullptr);
  EXPECT_EQ(bullet->Name(), "Bullet");
  GameObject* holder = GameObject::Create("Holder");
  holder->GetTransform()->SetPosition(Vector3(10, 0, 0));

  GameObject* a = Instantiate(*bullet);
  GameObject* b = Instantiate(*bullet, holder->GetTransform());
  ASSERT_TRUE(a && b);
  ASSERT_NE(a, b);
  GameObject* trailA = ChildNamed(a, "Trail");
  GameObject* trailB = ChildNamed(b, "Trail");
  ASSERT_TRUE(trailA && trailB);
  EXPECT_NE(trailA, trailB);
  EXPECT_EQ(b->GetTransform()->Parent(), holder->GetTransform());
  // The template's local position is (0, 0, 5). Under the holder at x = 10 it becomes (10, 0, 5),
  // while the copy without a parent stays at (0, 0, 5).
  EXPECT_EQ(b->GetTransform()->Position(), Vector3(10, 0, 5));  // the template's own pose, under the parent
  EXPECT_EQ(a->GetTransform()->Position(), Vector3(0, 0, 5));

  auto* sa = a->GetComponent<Spinner>();
  auto* sb = b->GetComponent<Spinner>();
  EXPECT_EQ(sa->awakes, 1);
  EXPECT_EQ(sb->awakes, 1);
  // Each copy's target is its own Trail, not the other's and not one shared through the template.
  EXPECT_EQ(sa->target.Get(), trailA);
  EXPECT_EQ(sb->target.Get(), trailB);

  sa->speed = 100;
  EXPECT_FLOAT_EQ(sb->speed, 3.0f);
  // The event changes the Trail of the copy it belongs to; the other Trail keeps 1.0, which shows
  // that the calls were remapped per copy.
  sa->onDone.Invoke();
  EXPECT_FLOAT_EQ(trailA->GetComponent<Spinner>()->speed, 9.5f);
  EXPECT_FLOAT_EQ(trailB->GetComponent<Spinner>()->speed, 1.0f);
}

TEST_F(DataTest, CopyOfALiveObjectRemapsReferencesInsideTheTree) {
  GameObject* outside = GameObject::Create("Outside");
  auto* outsideSpinner = outside->AddComponent<Spinner>();
  GameObject* turret = GameObject::Create("Turret");
  GameObject* barrel = GameObject::Create("Barrel");
  barrel->GetTransform()->SetParent(turret->GetTransform());
  auto* ts = turret->AddComponent<Spinner>();
  auto* bs = barrel->AddComponent<Spinner>();
  auto runtimeTemplate = TemplateDocument::Parse(R"({"format": 1, "objects": [{"id": 1}]})", "Runtime");
  ts->speed = 6;
  ts->target = barrel;
  ts->peer = outsideSpinner;
  ts->anchor = barrel->GetTransform();
  // One entry points at the root being copied and one outside it, so both rules are checked inside
  // a list as well.
  ts->others = {Ref<GameObject>(turret), Ref<GameObject>(outside)};
  ts->effect = runtimeTemplate;  // an asset with no path: kept by identity
  PersistentCall call;
  // This target lies inside the tree, so the copied call must act on the copy's barrel. The second
  // call below aims outside and must keep its target.
  call.target = Ref<Object>(bs);
  call.method = "SetSpeed";
  call.argument = 2.0f;
  ts->onDone.persistentCalls.push_back(call);
  PersistentCall toOutside;
  toOutside.target = Ref<Object>(outsideSpinner);
  toOutside.method = "Spin";
  ts->onDone.persistentCalls.push_back(toOutside);

  LogCapture cap;
  GameObject* copy = Instantiate(*turret);
  ASSERT_NE(copy, nullptr);
  // The copy must go through without complaint, even though the effect has no path by which it
  // could be looked up.
  EXPECT_EQ(cap.Count(LogLevel::Error), 0);
  EXPECT_EQ(copy->Name(), "Turret");
  GameObject* copyBarrel = ChildNamed(copy, "Barrel");
  ASSERT_NE(copyBarrel, nullptr);
  EXPECT_NE(copyBarrel, barrel);

  auto* cs = copy->GetComponent<Spinner>();
  auto* cbs = copyBarrel->GetComponent<Spinner>();
  EXPECT_FLOAT_EQ(cs->speed, 6.0f);
  EXPECT_EQ(cs->target.Get(), copyBarrel);
  EXPECT_EQ(cs->anchor.Get(), copyBarrel->GetTransform());
  EXPECT_EQ(cs->peer.Get(), outsideSpinner);
  ASSERT_EQ(cs->others.size(), 2u);
  EXPECT_EQ(cs->others[0].Get(), copy);
  EXPECT_EQ(cs->others[1].Get(), outside);
  EXPECT_EQ(cs->effect, runtimeTemplate);
  EXPECT_EQ(cs->awakes, 1);

  cs->onDone.Invoke();
  // The copied barrel gets speed 2 while the original stays at 1. The outside spinner has spun
  // exactly once, so the second call ran too and went to the shared object.
  EXPECT_FLOAT_EQ(cbs->speed, 2.0f);
  EXPECT_FLOAT_EQ(bs->speed, 1.0f);
  EXPECT_EQ(outsideSpinner->spins, 1);
}
