/*
 * Turns a JSON document of six resource paths into a loaded asset, and one of its texts into the
 * map that lookups read. Install registers LoadDocument for such documents; LoadDocument reads the
 * file and hands its text to FromDocument, which loads all six texts. Load then picks the text of
 * one language, parses it and replaces the map. The map is static and so shared by all instances:
 * GetValue answers for whichever language was loaded last.
 */
#include "storage/GameDictionary.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/data/DataDocument.h"

namespace Veltor::NewUI {
namespace {

const engine::Logger kLog("GameDictionary");

// The carriage return is included, so a text with Windows line ends leaves none at the end of a
// value.
constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Gives a view into the caller's text, valid only as long as that text. A text of white space
// alone gives an empty view.
std::string_view Trim(std::string_view s) {
  const size_t first = s.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return {};
  const size_t last = s.find_last_not_of(kWhiteSpace);
  return s.substr(first, last - first + 1);
}

// The ".dictionary.json" document: the resource path of each language's text, all six required.
struct DictionaryDocument {
  std::string en_us, zh_cn, zh_tw, vi_vn, id_id, uk_ua;
  static void Reflect(engine::TypeBuilder<DictionaryDocument>& t) {
    t.Field("en_us", &DictionaryDocument::en_us, engine::Required())
        .Field("zh_cn", &DictionaryDocument::zh_cn, engine::Required())
        .Field("zh_tw", &DictionaryDocument::zh_tw, engine::Required())
        .Field("vi_vn", &DictionaryDocument::vi_vn, engine::Required())
        .Field("id_id", &DictionaryDocument::id_id, engine::Required())
        .Field("uk_ua", &DictionaryDocument::uk_ua, engine::Required());
  }
};

// Ties a language to its member in both structs, so that loading and lookup share one table. A new
// language needs a row in kSlots, a member in each struct and a field in Reflect.
struct FileSlot {
  Language language;
  std::shared_ptr<engine::TextAsset> GameDictionary::*file;
  std::string DictionaryDocument::*path;
};
constexpr std::array<FileSlot, 6> kSlots = {{{Language::en_us, &GameDictionary::en_us, &DictionaryDocument::en_us},
                                             {Language::zh_cn, &GameDictionary::zh_cn, &DictionaryDocument::zh_cn},
                                             {Language::zh_tw, &GameDictionary::zh_tw, &DictionaryDocument::zh_tw},
                                             {Language::vi_vn, &GameDictionary::vi_vn, &DictionaryDocument::vi_vn},
                                             {Language::id_id, &GameDictionary::id_id, &DictionaryDocument::id_id},
                                             {Language::uk_ua, &GameDictionary::uk_ua, &DictionaryDocument::uk_ua}}};

// A file that cannot be opened leaves the stream failed, which gives an error and no asset. Faults
// in the content are reported by FromDocument.
std::shared_ptr<engine::Asset> LoadDocument(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) {
    kLog.ErrorF("{}: cannot be read", file.filename().string());
    return nullptr;
  }
  return GameDictionary::FromDocument(text.str(), file.filename().string());
}

// The file as it lies under the assets folder ("Dictionary/vi_vn.txt"), for messages about its lines.
std::string FileLabel(const engine::TextAsset* file, Language language) {
  // Falls back in steps: the language name when there is no file or path, then the resource path
  // when it does not resolve to a file.
  if (!file || file->Path().empty()) return LanguageName(language);
  const std::filesystem::path found = engine::Resources::Resolve(file->Path(), typeid(engine::TextAsset));
  if (found.empty()) return file->Path();
  return found.lexically_relative(engine::Resources::Root()).generic_string();
}

}  // namespace

void GameDictionary::Install() {
  // The initializer of a local static runs once, so later calls do not register the type again.
  static const bool installed = [] {
    // Its texts are loaded through the resource cache, which the main thread owns for these.
    engine::Resources::RegisterType<GameDictionary>("GameDictionary", {".dictionary.json"}, &LoadDocument, false);
    return true;
  }();
  (void)installed;
}

GameDictionary::ParseResult GameDictionary::Parse(std::string_view text, std::string_view label) {
  ParseResult r;
  // A byte order mark left in place would become part of the first key, or hide the slash of a
  // first comment line.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  int lineNumber = 0;
  size_t start = 0;
  // With "<=" the empty piece after a final line break counts as a line: "a=1\n" gives one added
  // and one skipped, and an empty text gives one skipped.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    ++lineNumber;
    const std::string_view line = Trim(text.substr(start, end - start));
    start = end + 1;
    // A single slash at the start is enough to make a comment, so no key can begin with one.
    if (line.empty() || line.front() == '/') {
      ++r.skipped;
      continue;
    }
    // Only the first "=" separates: "a=b=c" gives key "a" and value "b=c".
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      kLog.WarningF("{}: line {}: no \"=\" in the line; skipped", label, lineNumber);
      ++r.skipped;
      continue;
    }
    std::string key(Trim(line.substr(0, eq)));
    std::string value(Trim(line.substr(eq + 1)));
    // A key without a value stands for itself: "Play=" reads as "Play". This has to come before
    // the key is moved into the map.
    if (value.empty()) value = key;
    auto [it, inserted] = r.pairs.try_emplace(std::move(key), std::move(value));
    // A repeated key counts as skipped, so each line raises exactly one counter and their sum is
    // the number of lines.
    if (!inserted) {
      kLog.WarningF("{}: line {}: key \"{}\" repeated; the first value stays", label, lineNumber, it->first);
      ++r.skipped;
      continue;
    }
    ++r.added;
  }
  return r;
}

const std::shared_ptr<engine::TextAsset>& GameDictionary::FileOf(Language language) const {
  for (const FileSlot& slot : kSlots)
    if (slot.language == language) return this->*slot.file;
  return en_us;
}

void GameDictionary::Load(Language language) {
  GameLanguageDictionary = {};
  const std::shared_ptr<engine::TextAsset>& file = FileOf(language);
  const std::string label = FileLabel(file.get(), language);
  // Without a file an empty text is parsed: the map ends up empty and every lookup gives "null".
  ParseResult r = Parse(file ? std::string_view(file->Text()) : std::string_view(), label);
  GameLanguageDictionary = std::move(r.pairs);
  engine::Log::InfoF("Skipped {0} lines. Added {1} pairs. Total: {2} lines.", r.skipped, r.added, r.skipped + r.added);
  engine::Log::InfoF("Loaded {0}. The dictionary now contains {1} key value pairs.", LanguageName(language),
                     GameLanguageDictionary.size());
}

std::string GameDictionary::GetValue(std::string_view key) {
  auto it = GameLanguageDictionary.find(std::string(key));
  return it == GameLanguageDictionary.end() ? std::string("null") : it->second;
}

std::shared_ptr<GameDictionary> GameDictionary::FromDocument(std::string_view text, std::string_view label) {
  DictionaryDocument doc;
  std::string error;
  if (!engine::DataDocument::Read(text, label, doc, error)) {
    kLog.Error(error);
    return nullptr;
  }
  auto dictionary = std::make_shared<GameDictionary>();
  for (const FileSlot& slot : kSlots) {
    const std::string& path = doc.*slot.path;
    // All six texts are loaded here and held by the asset, so a later change of language only has
    // to parse. The first one that fails drops the whole dictionary.
    dictionary.get()->*slot.file = engine::Resources::Load<engine::TextAsset>(path);
    if (!(dictionary.get()->*slot.file)) {
      kLog.ErrorF("{}: field \"{}\": the text \"{}\" cannot be loaded", label, LanguageName(slot.language), path);
      return nullptr;
    }
  }
  return dictionary;
}

}  // namespace Veltor::NewUI
