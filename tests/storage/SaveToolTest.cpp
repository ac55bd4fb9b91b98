/*
 * Drives the linegame-save tool over a store filled with awkward values and checks what it prints,
 * exports and refuses. SetUp fills the store, Run calls the tool in this process on that store,
 * and Contents reopens the file to compare its state before and after. The main promises are that
 * an export followed by an import restores the store, and that a refused import changes nothing.
 * The last test repeats the round trip with the built program as a child process.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "StorageFixture.h"
#include "app/tools/linegame-save/SaveTool.h"
#include "engine/prefs/PrefStore.h"
#include "storage/StringEncryptor.h"

namespace linegame::save {
namespace {

using Veltor::NewUI::StringEncryptor;

struct Outcome {
  int code;
  std::string out;
  std::string err;
};

// Everything in a store, floats by their bits, for exact comparison.
std::vector<std::string> Contents(const std::string& path) {
  // Opened afresh from the path, so the lines show what was saved to the file.
  const auto store = engine::PrefStore::Open(path);
  std::vector<std::string> lines;
  for (const auto& e : store->Keys()) {
    std::string line = e.key + "|";
    if (e.kind == engine::PrefKind::Int) line += "i" + std::to_string(store->GetInt(e.key));
    if (e.kind == engine::PrefKind::Float) {
      const float f = store->GetFloat(e.key);
      // Comparing bits tells -0.0 from 0.0, which are equal as floats; memcpy is a well-defined
      // way to get at them. NaNs are reduced to one mark, so their payload is not compared.
      uint32_t bits;
      std::memcpy(&bits, &f, sizeof bits);
      line += std::isnan(f) ? std::string("fNaN") : "f" + std::to_string(bits);
    }
    // Texts become one number per UTF-16 unit, which keeps NULs and lone surrogates comparable
    // where a conversion to UTF-8 could replace them.
    if (e.kind == engine::PrefKind::String)
      for (char16_t c : store->GetString(e.key)) line += "," + std::to_string(unsigned(c));
    lines.push_back(line);
  }
  return lines;
}

std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class SaveToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto store = engine::PrefStore::Open(storePath_);
    store->SetInt("VELTOR:GAME_VIDEO_QUALITY", 2);
    // The smallest int, built by subtraction because the literal 2147483648 does not fit into an
    // int before the minus is applied.
    store->SetInt("negative", -2147483647 - 1);
    store->SetFloat("VELTOR:GAME_MUSIC_DELAY", -0.37f);
    store->SetFloat("minus zero", -0.0f);
    // Rounds to the smallest positive float, a subnormal of about 1.4e-45, which turns into zero
    // if any step of the round trip flushes it.
    store->SetFloat("tiny", 1e-45f);
    store->SetFloat("nan", std::nanf(""));
    store->SetFloat("inf", -INFINITY);
    store->SetString("VELTOR:LEVELDATA_GAMEDATASTORAGE_STOREDTestLevel",
                     StringEncryptor::Encrypt(u"{\"progress\":40,\"diamond\":7,\"checkpoint\":2}"));
    store->SetString("VELTOR_GAME_LOGIN_INFORMATION",
                     StringEncryptor::Encrypt(u"{\"email\":\"a@b.c\",\"password\":\"hunter2\"}"));
    // Nine units, with the length given because the leading NUL would otherwise end the text. The
    // first D800 and DE00 stand apart as lone halves; D83D DE00 at the end is a real pair.
    store->SetString("hard", std::u16string(u"\0\xD800\"\\\n\xDE00z\xD83D\xDE00", 9));
    // The byte FF never occurs in valid UTF-8, so this key has no faithful form as a JSON string;
    // the export format has "keyBytes" for such names.
    store->SetString("key\xFF bytes", u"v");
    store->SetString("empty", u"");
    ASSERT_TRUE(store->Save());
  }

  Outcome Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--store", storePath_});
    std::ostringstream out, err;
    const int code = SaveTool::Run(args, out, err);
    return {code, out.str(), err.str()};
  }

  test_support::TempDir dir_;
  std::string storePath_ = (dir_.Path() / "prefs.db").string();
  std::string file_ = (dir_.Path() / "export.json").string();
};

TEST_F(SaveToolTest, ListShowsEveryKeyWithScrambledTextsUnscrambled) {
  const Outcome r = Run({"list"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("VELTOR:GAME_VIDEO_QUALITY\tint\t2\n"), std::string::npos);
  EXPECT_NE(r.out.find("VELTOR:GAME_MUSIC_DELAY\tfloat\t-0.37\n"), std::string::npos);
  EXPECT_NE(r.out.find("VELTOR:LEVELDATA_GAMEDATASTORAGE_STOREDTestLevel\tscrambled\t"
                       "\"{\\\"progress\\\":40,\\\"diamond\\\":7,\\\"checkpoint\\\":2}\"\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("hard\ttext\t\"\\u0000\\uD800\\\"\\\\\\u000A\\uDE00z\xF0\x9F\x98\x80\"\n"), std::string::npos)
      << r.out;
  // A saved password never appears.
  EXPECT_EQ(r.out.find("hunter2"), std::string::npos);
  EXPECT_NE(r.out.find("(hidden)"), std::string::npos);
}

TEST_F(SaveToolTest, GetReadsOneKey) {
  Outcome r = Run({"get", "VELTOR:LEVELDATA_GAMEDATASTORAGE_STOREDTestLevel"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "\"{\\\"progress\\\":40,\\\"diamond\\\":7,\\\"checkpoint\\\":2}\"\n");
  EXPECT_EQ(Run({"get", "negative"}).out, "-2147483648\n");
  r = Run({"get", "missing"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("key \"missing\" is not in the store"), std::string::npos);
}

TEST_F(SaveToolTest, ExportThenImportRestoresTheStoreExactly) {
  const std::vector<std::string> before = Contents(storePath_);
  ASSERT_EQ(Run({"export", file_}).code, 0);
  {
    auto store = engine::PrefStore::Open(storePath_);
    // The store is left with one foreign key and one changed text. Equality with the earlier
    // contents thus needs import to remove "added later", not to merge the file into what is
    // there.
    store->DeleteAll();
    store->SetInt("added later", 1);
    store->SetString("hard", u"changed");
    ASSERT_TRUE(store->Save());
  }
  const Outcome r = Run({"import", file_});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(Contents(storePath_), before);
  // Exporting again gives the same file.
  const std::string first = ReadFile(file_);
  // The file already exists, and exporting over it works because the store holds the same keys
  // again.
  ASSERT_EQ(Run({"export", file_}).code, 0);
  EXPECT_EQ(ReadFile(file_), first);
}

TEST_F(SaveToolTest, MalformedImportIsRefusedWholeAndChangesNothing) {
  const std::vector<std::string> before = Contents(storePath_);
  const std::string head = R"({"format": "linegame-prefs", "version": 1, "entries": [)";
  // A valid entry placed first, so the faulty one is entries[1] and a partial import would leave
  // the key "fine" behind.
  const std::string good = R"({"key": "fine", "kind": "int", "value": 5}, )";
  struct Case {
    std::string text;
    std::string place;
  };
  // Some rows probe the edge of a range: 2147483648 is one above the largest int, and 1e39 parses
  // as a double but exceeds the float maximum of about 3.4e38. The last row breaks off after 55 +
  // 44 = 99 characters, so the parser reports column 100, just past the end of the text.
  const std::vector<Case> cases = {
      {head + good + R"({"key": "t", "kind": "text", "units": [65, 70000]}]})",
       R"(field "entries[1].units[1]": value 70000 is outside 0..65535)"},
      {head + good + R"({"key": "i", "kind": "int", "value": 2147483648}]})",
       R"(field "entries[1].value": value 2147483648 is outside -2147483648..2147483647)"},
      {head + good + R"({"key": "i", "kind": "int", "value": 1.5}]})",
       R"(field "entries[1].value": expected an integer, got a number)"},
      {head + good + R"({"key": "f", "kind": "float", "value": "zero"}]})",
       R"(field "entries[1].value": expected a number, got a string)"},
      {head + good + R"({"key": "f", "kind": "float", "value": 1e39}]})",
       R"(field "entries[1].value": value 1e+39 is outside the range of a float)"},
      {head + good + R"({"key": "f", "kind": "float"}]})", R"(field "entries[1]": missing field "value")"},
      {head + good + R"({"key": "x", "kind": "bool", "value": 1}]})",
       R"(field "entries[1].kind": expected one of int, float, text, got "bool")"},
      {head + good + R"({"key": "x", "value": 1}]})", R"(field "entries[1]": missing field "kind")"},
      {head + good + R"({"key": "x", "kind": "int", "value": 1, "note": 2}]})",
       R"(field "entries[1]": unknown field "note")"},
      {head + good + R"({"key": "x", "kind": "int", "value": 1, "units": [1]}]})",
       R"(field "entries[1].units": only texts have units)"},
      {head + good + R"({"kind": "int", "value": 1}]})",
       R"(field "entries[1]": needs exactly one of "key" and "keyBytes")"},
      {head + good + R"({"key": "fine", "kind": "int", "value": 6}]})",
       R"(field "entries[1].key": this key appears twice)"},
      {head + good + R"({"keyBytes": [300], "kind": "int", "value": 1}]})",
       R"(field "entries[1].keyBytes[0]": value 300 is outside 0..255)"},
      {head + good + R"({"key": "t", "kind": "text", "value": "abc"}]})",
       R"(field "entries[1].value": texts are given as "units")"},
      {head + good + R"({"key": "t", "kind": "text"}]})", R"(field "entries[1]": missing field "units")"},
      {R"({"format": "other", "version": 1, "entries": []})",
       R"(field "format": expected one of linegame-prefs, got "other")"},
      {R"({"format": "linegame-prefs", "version": 2, "entries": []})",
       R"(field "version": unsupported version 2 (expected 1))"},
      {R"({"format": "linegame-prefs", "version": 1})", R"(missing field "entries")"},
      {head + good, "invalid JSON at line 1, column 100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WriteFile(file_, c.text);
    const Outcome r = Run({"import", file_});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("refused, the store is unchanged: " + file_ + ": " + c.place), std::string::npos) << r.err;
    EXPECT_EQ(Contents(storePath_), before);
  }
  EXPECT_EQ(Run({"import", (dir_.Path() / "absent.json").string()}).code, 1);
  EXPECT_EQ(Contents(storePath_), before);
}

TEST_F(SaveToolTest, ReadingCommandsNeedAnExistingStore) {
  // The folder is missing as well, so a command that created a store on the way would have to
  // create both.
  const std::string absent = (dir_.Path() / "none" / "prefs.db").string();
  std::ostringstream out, err;
  EXPECT_EQ(SaveTool::Run({"--store", absent, "list"}, out, err), 1);
  EXPECT_NE(err.str().find("no preference store at \"" + absent + "\""), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(absent));
  EXPECT_NE(SaveTool::Run({"frobnicate"}, out, err), 0);
}

TEST_F(SaveToolTest, ProgramExportsAndImportsAsAProcess) {
  const std::vector<std::string> before = Contents(storePath_);
  // The option follows the command here and precedes it in the import below; both orders must
  // work.
  auto r = storage_test::RunChild(LINEGAME_SAVE_EXE, {"export", file_, "--store", storePath_});
  ASSERT_EQ(r.exitCode, 0);
  // With the store gone, import has to create it, whereas a reading command such as list refuses a
  // missing store.
  std::filesystem::remove(storePath_);
  r = storage_test::RunChild(LINEGAME_SAVE_EXE, {"--store", storePath_, "import", file_});
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_EQ(Contents(storePath_), before);
  r = storage_test::RunChild(LINEGAME_SAVE_EXE, {"--store", storePath_, "get", "VELTOR:GAME_VIDEO_QUALITY"});
  EXPECT_EQ(r.out, "2\n");
}

}  // namespace
}  // namespace linegame::save
