/*
 * Holds JsonDocument to the behaviour of engine::Json, which acts as the reference for values,
 * member order and error texts. Helpers walk both results side by side or turn both refusals into
 * the same wording. The later tests cover the limits that are set on top: nesting depth and
 * numbers too large for a double. The last ones go through SceneDocument, where bad text must end
 * in one logged error and a null result, and where a codec written for engine::Json must still be
 * served.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestTypes.h"
#include "engine/core/Log.h"
#include "engine/data/JsonDocument.h"
#include "engine/data/JsonText.h"
#include "engine/data/SceneDocument.h"

using namespace engine;
using datatest::DataTest;

namespace datatest {
// A field type whose codec is written against engine::Json, as codecs were first written.
struct Aim {
  // Read from {"ref": id}, so it can name an object that comes later in the document.
  Ref<GameObject> at;
  int count = 0;
};
class Aimer : public Behaviour {
 public:
  Aim aim;
  static void Reflect(TypeBuilder<Aimer>& t) { t.Field("aim", &Aimer::aim); }
};
}  // namespace datatest

template <>
struct engine::FieldCodec<datatest::Aim> {
  // Returns false once a failure has been recorded in the context, and the caller passes that on.
  // The input is an engine::Json although documents are held as JsonValue, so reading this field
  // relies on a conversion by the caller.
  static bool Read(const Json& in, datatest::Aim& out, ReadContext& ctx) {
    if (!in.is_object()) return ctx.Fail(ReadContext::Expected("an aim", in));
    Object* o = nullptr;
    // No scope is opened for "at", so a bad reference is reported under "aim" itself, as the last
    // test expects.
    if (!ctx.ReadReference(in["at"], RefKind::Of<GameObject>(), o)) return false;
    out.at = Ref<GameObject>(dynamic_cast<GameObject*>(o));
    // From here on failures carry the place "aim.count". The scope must stay alive until ReadValue
    // has returned.
    auto scope = ctx.Field("count");
    return ReadValue(in["count"], out.count, ctx);
  }
  // Writes the same two keys that Read takes, with the object turned back into a reference by the
  // context.
  static Json Write(const datatest::Aim& v, WriteContext& ctx) {
    return Json{{"at", ctx.WriteReference(v.at.Get())}, {"count", v.count}};
  }
};

namespace {

// Same values, same kinds (unsigned and signed integers apart) and the same member order.
::testing::AssertionResult SameValue(const JsonValue& a, const Json& b, const std::string& at = "$") {
  // Kinds are compared first because equal numbers may still differ in kind: 1 is an unsigned
  // integer, while 1e2 is a floating-point number.
  if (a.type() != b.type())
    return ::testing::AssertionFailure() << at << ": kind " << static_cast<int>(a.type()) << " vs "
                                         << static_cast<int>(b.type());
  if (a.is_object()) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": " << a.size() << " members";
    auto bi = b.begin();
    // Both iterators advance together, so the same members in another order count as a difference.
    // The size check above keeps bi from running past its end.
    for (auto ai = a.begin(); ai != a.end(); ++ai, ++bi) {
      if (ai.key() != bi.key())
        return ::testing::AssertionFailure() << at << ": key " << ai.key() << " vs " << bi.key();
      // The path grows with each level, for example $.objects[0].id, and names the first place
      // that differs.
      if (auto r = SameValue(ai.value(), bi.value(), at + "." + ai.key()); !r) return r;
    }
    return ::testing::AssertionSuccess();
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": " << a.size() << " items";
    for (size_t i = 0; i < a.size(); ++i)
      if (auto r = SameValue(a[i], b[i], at + "[" + std::to_string(i) + "]"); !r) return r;
    return ::testing::AssertionSuccess();
  }
  // Scalars are compared as printed text. This tells -0.0 from 0.0, which == would treat as equal.
  if (a.dump() != b.dump()) return ::testing::AssertionFailure() << at << ": " << a.dump() << " vs " << b.dump();
  return ::testing::AssertionSuccess();
}

// engine::Json's refusal in the reader's words: "invalid JSON at line L, column C: reason".
std::string TheirError(const std::string& text) {
  try {
    Json j = Json::parse(text);
  } catch (const Json::exception& e) {
    std::string what = e.what();
    const std::string head = "parse error at ";
    size_t at = what.find(head);
    return at == std::string::npos ? what : "invalid JSON at " + what.substr(at + head.size());
  }
  return "(accepted)";
}

// Returns the same "(accepted)" mark as TheirError, so the two results can be compared directly.
std::string OurError(const std::string& text) {
  JsonDocument doc;
  std::string error;
  return JsonDocument::TryParse(text, doc, error) ? "(accepted)" : error;
}

}  // namespace

// The reader must see exactly what engine::Json sees, including where the fast parser and
// engine::Json differ (those texts go to engine::Json).
TEST(JsonDocumentTest, ReadsEveryTextAsEngineJsonDoes) {
  // The texts gather cases where parsers tend to disagree: signed zeros, integers at and just past
  // 64 bits, repeated keys, a byte order mark, escapes and an embedded NUL. With {"a": 1, "b": 2,
  // "a": 3}, the result has to be a = 3 followed by b = 2.
  const std::vector<std::string> texts = {
      R"({"format": 1, "objects": [{"id": 1, "name": "A", "transform": {"position": [0.1, -2, 3e2]}}]})",
      R"([0, -0, 0.0, -0.0, 1, -1, 3.0, 1e2, 1E+2, -1e-400, 0.1, 123456789.125])",
      R"([9223372036854775807, 9223372036854775808, 18446744073709551615, -9223372036854775808])",
      R"([18446744073709551616, -9223372036854775809, 1e308])",  // beyond 64 bits: numbers
      R"({"a": 1, "b": 2, "a": 3})",                             // first place, last value
      R"({"k0":0,"k1":1,"k2":2,"k3":3,"k4":4,"k5":5,"k6":6,"k7":7,"k8":8,"k9":9,"k10":10,"k11":11,
          "k12":12,"k13":13,"k14":14,"k15":15,"k16":16,"k3":33,"k17":17,"k0":{"x":[1]}})",
      "\xEF\xBB\xBF{\"bom\": true}",
      R"(["", "\u0000", "\u00e9\ud83d\ude00", "tab\tquote\"", "Gr\u00fc\u00dfe"])",
      R"({"": null, "nested": {"deep": [[[], {}], [{"x": false}]]}})",
      "  \n\t 42 \r\n",
      R"("just a string")",
      "null",
      std::string("[1]\0 2", 6),  // engine::Json stops at a NUL
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    JsonDocument doc = JsonDocument::Parse(text);
    EXPECT_TRUE(SameValue(doc.Root(), Json::parse(text)));
    // Also checks the conversion back, since SameValue looks only at the document's own values.
    EXPECT_EQ(doc.Root().ToJson().dump(), Json::parse(text).dump());
  }
}

TEST(JsonDocumentTest, RefusesBadTextWithEngineJsonsOwnWords) {
  const std::vector<std::string> texts = {
      "",    "{",           R"({"a": 1,})",   R"([1, 2)", R"(["\ud800"])", R"(["\udc00"])", "[01]",          "[1.]",
      "[-]", "[\"a\x01\"]", "[\"\xC3\x28\"]", "[1] 2",    "{\"a\" 1}",     "nul",           "[1,\n -0,\n ]",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    std::string theirs = TheirError(text);
    // Guards the table itself: a text that engine::Json accepts would not belong here.
    ASSERT_NE(theirs, "(accepted)");
    EXPECT_EQ(OurError(text), theirs);
    // Parse throws where TryParse returns false with a message.
    EXPECT_THROW(JsonDocument::Parse(text), std::invalid_argument);
  }
}

TEST(JsonDocumentTest, ValuesReadLikeEngineJson) {
  JsonDocument doc = JsonDocument::Parse(R"({"n": 7, "f": 2.5, "s": "hi", "l": [1, 2, 3], "o": {"x": 1}, "z": null})");
  JsonValue root = doc.Root();
  EXPECT_EQ(root["n"].get<int>(), 7);
  // A whole number without a minus sign is held as unsigned, yet it can be read as an int.
  EXPECT_TRUE(root["n"].is_number_unsigned());
  EXPECT_FLOAT_EQ(root["f"].get<float>(), 2.5f);
  EXPECT_EQ(root["s"].get_ref<const std::string&>(), "hi");
  EXPECT_EQ(root["l"].size(), 3u);
  EXPECT_EQ(root["l"][2].get<int64_t>(), 3);
  // An index past the end and an unknown key both give a discarded value instead of an exception,
  // so callers can test for presence afterwards. contains tells a missing key from one whose value
  // is null.
  EXPECT_TRUE(root["l"][3].is_discarded());
  EXPECT_TRUE(root["missing"].is_discarded());
  EXPECT_FALSE(root.contains("missing"));
  EXPECT_TRUE(root.contains("z"));
  EXPECT_EQ(root["z"].size(), 0u);
  EXPECT_EQ(root.find("o")->find("x").key(), "x");
  std::vector<std::string> keys;
  for (auto it = root.begin(); it != root.end(); ++it) keys.push_back(it.key());
  // Members come in the order of the text, not sorted by key.
  EXPECT_EQ(keys, (std::vector<std::string>{"n", "f", "s", "l", "o", "z"}));
  int items = 0;
  for (const JsonValue& v : root["l"]) items += v.get<int>();
  EXPECT_EQ(items, 6);
}

// Nesting deeper than any stack: neither reading nor copying recurses.
TEST(JsonDocumentTest, DeepNestingNeitherCrashesNorRecurses) {
  // Far beyond JsonText::kMaxDepth, so the text is parsed by engine::Json directly and handed over
  // with FromJson; TryParse would refuse it.
  const int depth = 200000;
  std::string text = std::string(depth, '[') + std::string(depth, ']');
  Json json = Json::parse(text);
  JsonDocument doc = JsonDocument::FromJson(json);
  JsonValue v = doc.Root();
  // depth lists need depth - 1 steps to get from the outermost to the innermost, which is empty.
  for (int i = 0; i < depth - 1; ++i) v = v[0];
  EXPECT_TRUE(v.is_array());
  EXPECT_TRUE(v.empty());
  // Nothing is compared here: building this value and destroying it without overflowing the stack
  // is the check.
  Json back = doc.Root().ToJson();
}

// Reading outside text, engine::Json's parser copied deep values recursively when an object grew
// (100,000 nested lists, then one more key): a stack overflow. Text is refused past a bound depth,
// by the fast parser and by the one that words refusals alike ("-0" takes a text to the latter).
TEST(JsonDocumentTest, NestingIsBoundedByBothParsers) {
  const int max = JsonText::kMaxDepth;
  // The opening {"a": takes six columns and the object is level 1, so list number max sits at
  // column max + 6 and is level max + 1, the first one too deep. With a limit of 256 that is
  // column 262.
  const std::string tooDeep = "invalid JSON at line 1, column " + std::to_string(max + 6) +
                              ": lists and objects nested deeper than " + std::to_string(max);
  struct Case {
    int depth;
    const char* inner;  // in the innermost list
    const char* last;   // the value after the nested lists
    const char* error;
  };
  const char* deep = tooDeep.c_str();
  // Exactly the limit must pass and one more must fail, with both an empty and a filled innermost
  // list and with both "0" and "-0" as the last value.
  const Case cases[] = {
      {max, "", "0", nullptr},  {max, "1", "0", nullptr},  {max, "", "-0", nullptr},  {max, "1", "-0", nullptr},
      {max + 1, "", "0", deep}, {max + 1, "1", "0", deep}, {max + 1, "", "-0", deep}, {max + 1, "1", "-0", deep},
      {100000, "", "0", deep},  {100000, "1", "-0", deep},
  };
  for (const Case& c : cases) {
    // The first level is the object around the lists.
    const int lists = c.depth - 1;
    std::string text = "{\"a\": " + std::string(static_cast<size_t>(lists), '[') + c.inner +
                       std::string(static_cast<size_t>(lists), ']') + ", \"b\": " + c.last + "}";
    SCOPED_TRACE(std::to_string(c.depth) + " levels around \"" + c.inner + "\", then " + c.last);
    JsonDocument doc;
    std::string error;
    EXPECT_EQ(JsonDocument::TryParse(text, doc, error), c.error == nullptr);
    EXPECT_EQ(error, c.error ? c.error : "");
    Json json;
    // The same text and the same expected message through JsonText directly, so the bound does not
    // depend on which entry point is used.
    EXPECT_EQ(JsonText::Parse(text, json, error), c.error == nullptr);
    EXPECT_EQ(error, c.error ? c.error : "");
    if (!c.error) {
      // Reading the member after the nested lists shows that parsing went on correctly once they
      // closed.
      EXPECT_EQ(doc.Root()["b"].dump(), Json::parse(text)["b"].dump());
      EXPECT_EQ(json.dump(), Json::parse(text).dump());
    }
  }
}

// engine::Json's parser takes such numbers as infinities in some calls and throws in others;
// either way they are refused here, with their place.
TEST(JsonDocumentTest, NumbersBeyondADoubleAreRefusedWithTheirPlace) {
  // The column is where the number starts, not where it ends: 2 after a bracket, and 3 on the
  // second line after two spaces. A plain integer of 400 digits overflows just like an exponent
  // does.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"[1e400]", "invalid JSON at line 1, column 2: number overflow parsing '1e400'"},
      {"{\"a\": [0,\n  -1.5e309]}", "invalid JSON at line 2, column 3: number overflow parsing '-1.5e309'"},
      {"[" + std::string(400, '9') + "]",
       "invalid JSON at line 1, column 2: number overflow parsing '" + std::string(400, '9') + "'"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(OurError(text), message);
    std::string error;
    nlohmann::json plain;
    EXPECT_FALSE(JsonText::Parse(text, plain, error));
    EXPECT_EQ(error, message);
    // A refused text leaves no infinity or half-built value behind in the result.
    EXPECT_TRUE(plain.is_null());
  }
}

// engine::Json refused such numbers with an exception that was not caught: a crash on bad input.
TEST_F(DataTest, NumberTooLargeIsRefusedNotThrown) {
  LogCapture cap;
  EXPECT_EQ(SceneDocument::Parse(R"({"format": 1, "objects": [{"id": 1e400}]})", "Huge"), nullptr);
  // Column 34 is the first character of 1e400 in the text above.
  EXPECT_TRUE(cap.Contains("[SceneDocument] Huge: invalid JSON at line 1, column 34: number overflow parsing '1e400'"))
      << (cap.Lines().empty() ? "(nothing logged)" : cap.Lines().front().text);
  EXPECT_EQ(cap.Count(LogLevel::Error), 1);
}

TEST_F(DataTest, DeeplyNestedDocumentIsRefusedNotOverflowingTheStack) {
  // The lists sit in a component's field, so the depth is reached inside an otherwise ordinary
  // scene.
  const std::string lists(100000, '[');
  const std::string text = R"({"format": 1, "objects": [{"id": 1, "components": [{"type": "Test.Spinner", "steps": )" +
                           lists + std::string(100000, ']') + R"(, "speed": 2}]}]})";
  LogCapture cap;
  EXPECT_EQ(SceneDocument::Parse(text, "Deep"), nullptr);
  // The object, the component list and the component take three levels.
  const size_t at = text.find('[', text.find("\"steps\"")) + JsonText::kMaxDepth - 5;
  // Five levels enclose the first list of "steps": the document, its object list, the object, its
  // component list and the component. The first list too deep is level 257 and so number 252,
  // which lies 251 = 256 - 5 characters after the first. Adding 1 turns the offset into a column.
  EXPECT_TRUE(cap.Contains("[SceneDocument] Deep: invalid JSON at line 1, column " + std::to_string(at + 1) +
                           ": lists and objects nested deeper than 256"))
      << (cap.Lines().empty() ? "(nothing logged)" : cap.Lines().front().text);
  EXPECT_EQ(cap.Count(LogLevel::Error), 1);
}

TEST_F(DataTest, CodecsWrittenAgainstEngineJsonStillRead) {
  // Has to come before the parse, because the document names its component type as "Test.Aimer".
  TypeRegistry::Register<datatest::Aimer>("Test.Aimer");
  auto doc = SceneDocument::Parse(
      R"({"format": 1, "objects": [{"id": 1, "name": "Shooter", "components": [{"type": "Test.Aimer",
          "aim": {"at": {"ref": 2}, "count": 3}}]}, {"id": 2, "name": "Goal"}]})",
      "Aim");
  ASSERT_NE(doc, nullptr);
  std::vector<GameObject*> roots;
  // roots receives the built objects in document order, so entry 0 is the shooter and entry 1 its
  // goal.
  ASSERT_TRUE(doc->Build(nullptr, nullptr, &roots));
  auto* aimer = roots.at(0)->GetComponent<datatest::Aimer>();
  // The reference was written before object 2 appeared in the text, so this also shows that
  // forward references are resolved.
  EXPECT_EQ(aimer->aim.at.Get(), roots.at(1));
  EXPECT_EQ(aimer->aim.count, 3);

  LogCapture cap;
  // The wrong type is found while parsing, before anything is built. Object 1 has no name in this
  // text, which is why the message calls it "GameObject".
  EXPECT_EQ(SceneDocument::Parse(R"({"format": 1, "objects": [{"id": 1, "components": [{"type": "Test.Aimer",
                                    "aim": {"at": {"ref": 2}, "count": "many"}}]}, {"id": 2}]})",
                                 "Aim"),
            nullptr);
  EXPECT_TRUE(
      cap.Contains("[SceneDocument] Aim: object 1 \"GameObject\": component Test.Aimer: field \"aim.count\": expected "
                   "an integer, got a string"));
  EXPECT_EQ(SceneDocument::Parse(R"({"format": 1, "objects": [{"id": 1, "components": [{"type": "Test.Aimer",
                                    "aim": {"at": {"ref": 9}}}]}]})",
                                 "Aim"),
            nullptr);
  // The failure comes from ReadReference, before the codec gets to the absent "count".
  EXPECT_TRUE(cap.Contains(
      "[SceneDocument] Aim: object 1 \"GameObject\": component Test.Aimer: field \"aim\": no object with id 9"));
}
