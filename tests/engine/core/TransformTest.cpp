/*
 * Builds small trees of Transforms and checks how poses, axes and parent links behave. The tests
 * create objects through the CoreTest fixture, set poses or parents, then read back world values
 * that depend on the chain of ancestors. Vectors are compared within a tolerance because they pass
 * through rotation maths, while pointers are compared exactly.
 */
#include "CoreFixture.h"

using namespace engine;

namespace {
void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}
}  // namespace

TEST_F(CoreTest, WorldPoseComposesThroughParents) {
  Transform* p = GameObject::Create("p")->GetTransform();
  Transform* c = GameObject::Create("c")->GetTransform();
  p->SetPosition({10, 0, 0});
  p->SetEulerAngles({0, 90, 0});
  p->SetLocalScale({2, 2, 2});
  // With false the child takes on the parent's turn and scale. Had its world pose been kept,
  // Forward and LossyScale below would still be those of an unparented object.
  c->SetParent(p, false);
  c->SetLocalPosition({0, 0, 1});
  // Yaw 90 turns +z onto +x; the parent's scale doubles the offset.
  ExpectNear(c->Position(), {12, 0, 0});
  ExpectNear(c->Forward(), {1, 0, 0});
  ExpectNear(c->LossyScale(), {2, 2, 2});
  c->SetPosition({10, 0, 4});
  // The world offset from the parent is 4 along +z. Undoing yaw 90 turns that onto -x, and
  // dividing by the scale of 2 leaves -2.
  ExpectNear(c->LocalPosition(), {-2, 0, 0});
  // Re-parenting keeps the world pose.
  c->SetParent(nullptr);
  ExpectNear(c->Position(), {10, 0, 4});
  ExpectNear(c->EulerAngles(), {0, 90, 0});
  ExpectNear(c->LocalScale(), {2, 2, 2});
}

TEST_F(CoreTest, TranslateAndRotateInOwnOrWorldAxes) {
  Transform* t = GameObject::Create("t")->GetTransform();
  t->SetEulerAngles({0, 90, 0});
  t->Translate({0, 0, 1});  // own forward is world +x
  ExpectNear(t->Position(), {1, 0, 0});
  t->Translate({0, 0, 1}, Space::World);
  ExpectNear(t->Position(), {1, 0, 1});

  // Own axes multiply on the right, world axes on the left: they differ once pitched.
  Transform* a = GameObject::Create("a")->GetTransform();
  Transform* b = GameObject::Create("b")->GetTransform();
  a->SetEulerAngles({90, 0, 0});
  b->SetEulerAngles({90, 0, 0});
  a->Rotate({0, 90, 0}, Space::Self);
  b->Rotate({0, 90, 0}, Space::World);
  EXPECT_TRUE(a->Rotation() == Quaternion::Euler(90, 0, 0) * Quaternion::Euler(0, 90, 0));
  EXPECT_TRUE(b->Rotation() == Quaternion::Euler(0, 90, 0) * Quaternion::Euler(90, 0, 0));
  EXPECT_FALSE(a->Rotation() == b->Rotation());
}

TEST_F(CoreTest, LookAtFacesThePointAndEulerReadsBackInRange) {
  Transform* t = GameObject::Create("t")->GetTransform();
  t->LookAt({-5, 0, 0});
  ExpectNear(t->Forward(), {-1, 0, 0});
  // Yaw -90 and yaw 270 are the same direction. Reading back gives the positive form, both here
  // and after -90 is set explicitly below.
  EXPECT_NEAR(t->EulerAngles().y, 270, 1e-3);
  t->SetEulerAngles({0, -90, 0});
  EXPECT_NEAR(t->EulerAngles().y, 270, 1e-3);
}

TEST_F(CoreTest, HierarchyOrderAndPaths) {
  Transform* root = GameObject::Create("root")->GetTransform();
  Transform* a = GameObject::Create("a")->GetTransform();
  Transform* b = GameObject::Create("b")->GetTransform();
  Transform* deep = GameObject::Create("deep")->GetTransform();
  a->SetParent(root);
  b->SetParent(root);
  deep->SetParent(b);
  EXPECT_EQ(root->Find("b/deep"), deep);
  EXPECT_EQ(root->Find("nope"), nullptr);
  EXPECT_EQ(b->GetSiblingIndex(), 1);
  // b was attached second, so it holds index 1 until this moves it ahead of a.
  b->SetAsFirstSibling();
  EXPECT_EQ(root->GetChild(0), b);
  EXPECT_EQ(deep->Root(), root);
  // A cycle is refused.
  root->SetParent(deep);
  EXPECT_EQ(root->Parent(), nullptr);
}

TEST_F(CoreTest, WorldStampChangesWithAncestors) {
  Transform* p = GameObject::Create("p")->GetTransform();
  Transform* c = GameObject::Create("c")->GetTransform();
  c->SetParent(p);
  uint64_t before = c->WorldStamp();
  p->SetPosition({1, 2, 3});
  // Only the parent moved, yet the child's stamp must differ, so code that compares stamps notices
  // a move anywhere above it.
  EXPECT_NE(c->WorldStamp(), before);
  ExpectNear(c->Position(), {1, 2, 3});
}
