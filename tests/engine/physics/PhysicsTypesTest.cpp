/*
 * Checks that the two physics components appear in the type registry with their field names in
 * declared order.
 */
#include "PhysicsTestUtil.h"
#include "engine/data/TypeRegistry.h"

namespace physics_test {
namespace {

std::vector<std::string> FieldNames(const char* type) {
  std::vector<std::string> names;
  // An unregistered type gives an empty list, so the comparison fails without dereferencing null.
  if (const TypeInfo* info = TypeRegistry::Find(type))
    for (const auto& f : info->fields) names.push_back(f.name);
  return names;
}

TEST_F(PhysicsTest, ComponentsAreRegisteredForDocuments) {
  EXPECT_EQ(FieldNames("Rigidbody"),
            (std::vector<std::string>{"mass", "drag", "angularDrag", "useGravity", "isKinematic",
                                      "collisionDetectionMode", "constraints"}));
  EXPECT_EQ(FieldNames("BoxCollider"), (std::vector<std::string>{"isTrigger", "center", "size"}));
}

}  // namespace
}  // namespace physics_test
