/*
 * Exercises the type registry and the reading and writing of component fields through scene
 * documents. Painter, with its Hex field, plays the part of a module's own type: its Reflect names
 * the field, and the FieldCodec specialization turns the JSON text into a number and back. The
 * tests register types, parse a document, build objects from it, write them out again and compare
 * captured log text, so rewording a message breaks them.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "TestTypes.h"
#include "engine/core/Log.h"
#include "engine/data/SceneDocument.h"

using namespace engine;
using datatest::DataTest;

namespace datatest {
// A module's own field type with its own codec: "#rrggbb" text.
struct Hex {
  uint32_t value = 0;
};
class Painter : public Behaviour {
 public:
  Hex paint;
  static void Reflect(TypeBuilder<Painter>& t) { t.Field("paint", &Painter::paint); }
};
}  // namespace datatest

// The specialization has to be declared before anything instantiates FieldCodec<Hex>, so it stands
// ahead of the test that registers Painter.
template <>
struct engine::FieldCodec<datatest::Hex> {
  static bool Read(const Json& in, datatest::Hex& out, ReadContext& ctx) {
    unsigned v = 0;
    // The type check comes first because get_ref<const std::string&> throws on a value that is not
    // a string. Parsing goes into a local, so out keeps its old value on failure; "#ff8000" gives
    // 0xff8000.
    if (!in.is_string() || std::sscanf(in.get_ref<const std::string&>().c_str(), "#%6x", &v) != 1)
      return ctx.Fail(ReadContext::Expected("a colour \"#rrggbb\"", in));
    out.value = v;
    return true;
  }
  static Json Write(const datatest::Hex& v, WriteContext&) {
    // Room for '#', six digits and the terminator; the mask drops the bits above the low 24, so a
    // seventh digit cannot appear.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%06x", static_cast<unsigned>(v.value & 0xFFFFFF));
    return std::string(buf);
  }
};

TEST_F(DataTest, RegistryListsBaseFieldsAndMethodsAndKeepsNamesUnique) {
  const TypeInfo* t = TypeRegistry::Find("Test.Spinner");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t, TypeRegistry::Find(typeid(datatest::Spinner)));
  EXPECT_NE(t->FindField("label"), nullptr);  // from Probe's list
  EXPECT_NE(t->FindMethod("Ping"), nullptr);
  EXPECT_EQ(t->FindMethod("SetSpeed")->arg, ArgKind::Float);
  EXPECT_EQ(t->FindMethod("Point")->arg, ArgKind::Reference);
  EXPECT_TRUE(t->behaviour);
  EXPECT_NE(t->create, nullptr);
  EXPECT_EQ(TypeRegistry::Find("Transform")->create, nullptr);

  EXPECT_EQ(TypeRegistry::Register<datatest::Spinner>("Test.Spinner"), t);  // again: no change
  // The capture starts after the permitted repeat. The two refusals differ in what clashes: first
  // the name, then the type.
  LogCapture cap;
  EXPECT_EQ(TypeRegistry::Register<datatest::Other>("Test.Spinner"), nullptr);
  EXPECT_EQ(TypeRegistry::Register<datatest::Spinner>("Test.Spinner2"), nullptr);
  EXPECT_TRUE(cap.Contains("[TypeRegistry] \"Test.Spinner\" is already the name of another type"));
  EXPECT_TRUE(cap.Contains("[TypeRegistry] \"Test.Spinner2\" is already registered as \"Test.Spinner\""));
  EXPECT_EQ(TypeRegistry::Find("Test.Spinner2"), nullptr);
}

TEST_F(DataTest, ModulesAddCodecsForTheirOwnTypes) {
  TypeRegistry::Register<datatest::Painter>("Test.Painter");
  auto doc = SceneDocument::Parse(
      R"({"format": 1, "objects": [{"id": 1, "components": [{"type": "Test.Painter", "paint": "#ff8000"}]}]})",
      "Paint");
  ASSERT_NE(doc, nullptr);
  std::vector<GameObject*> roots;
  ASSERT_TRUE(doc->Build(nullptr, nullptr, &roots));
  auto* p = roots.at(0)->GetComponent<datatest::Painter>();
  EXPECT_EQ(p->paint.value, 0xff8000u);
  Json out = SceneDocument::Write({roots[0]});
  EXPECT_EQ(out["objects"][0]["components"][0]["paint"], "#ff8000");

  LogCapture cap;
  EXPECT_EQ(
      SceneDocument::Parse(
          R"({"format": 1, "objects": [{"id": 1, "components": [{"type": "Test.Painter", "paint": 5}]}]})", "Paint"),
      nullptr);
  EXPECT_TRUE(
      cap.Contains("[SceneDocument] Paint: object 1 \"GameObject\": component Test.Painter: field \"paint\": expected "
                   "a colour \"#rrggbb\", got an "
                   "integer"));
}

TEST_F(DataTest, WritingLeavesOutsideReferencesAsNullAndSaysSo) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  auto* s = a->AddComponent<datatest::Spinner>();
  // b is not in the list given to Write, so the output holds no object this reference could point
  // to.
  s->target = b;
  LogCapture cap;
  Json out = SceneDocument::Write({a});
  EXPECT_EQ(out["objects"].size(), 1u);
  EXPECT_TRUE(out["objects"][0]["components"][0]["target"].is_null());
  EXPECT_TRUE(cap.Contains(
      "[SceneDocument] 1 reference(s) to objects or assets outside the written objects were written as null"));
}
