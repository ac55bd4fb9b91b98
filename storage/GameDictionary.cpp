#include "storage/GameDictionary.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/data/JsonText.h"

namespace Veltor::NewUI {
namespace {

const engine::Logger kLog("GameDictionary");

constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view s) {
  const size_t first = s.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return {};
  const size_t last = s.find_last_not_of(kWhiteSpace);
  return s.substr(first, last - first + 1);
}

using FileField = std::shared_ptr<engine::TextAsset> GameDictionary::*;
struct FileSlot {
  Language language;
  FileField field;
};
constexpr std::array<FileSlot, 6> kSlots = {{{Language::en_us, &GameDictionary::en_us},
                                             {Language::zh_cn, &GameDictionary::zh_cn},
                                             {Language::zh_tw, &GameDictionary::zh_tw},
                                             {Language::vi_vn, &GameDictionary::vi_vn},
                                             {Language::id_id, &GameDictionary::id_id},
                                             {Language::uk_ua, &GameDictionary::uk_ua}}};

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
  if (!file || file->Path().empty()) return LanguageName(language);
  const std::filesystem::path found = engine::Resources::Resolve(file->Path(), typeid(engine::TextAsset));
  if (found.empty()) return file->Path();
  return found.lexically_relative(engine::Resources::Root()).generic_string();
}

}  // namespace

void GameDictionary::Install() {
  static const bool installed = [] {
    // Its texts are loaded through the resource cache, which the main thread owns for these.
    engine::Resources::RegisterType<GameDictionary>("GameDictionary", {".dictionary.json"}, &LoadDocument, false);
    return true;
  }();
  (void)installed;
}

GameDictionary::ParseResult GameDictionary::Parse(std::string_view text, std::string_view label) {
  ParseResult r;
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  int lineNumber = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    ++lineNumber;
    const std::string_view line = Trim(text.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line.front() == '/') {
      ++r.skipped;
      continue;
    }
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      kLog.WarningF("{}: line {}: no \"=\" in the line; skipped", label, lineNumber);
      ++r.skipped;
      continue;
    }
    std::string key(Trim(line.substr(0, eq)));
    std::string value(Trim(line.substr(eq + 1)));
    if (value.empty()) value = key;
    auto [it, inserted] = r.pairs.try_emplace(std::move(key), std::move(value));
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
    if (slot.language == language) return this->*slot.field;
  return en_us;
}

void GameDictionary::Load(Language language) {
  GameLanguageDictionary = {};
  const std::shared_ptr<engine::TextAsset>& file = FileOf(language);
  const std::string label = FileLabel(file.get(), language);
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
  nlohmann::json doc;
  std::string error;
  if (!engine::JsonText::Parse(text, doc, error)) {
    kLog.ErrorF("{}: {}", label, error);
    return nullptr;
  }
  if (!doc.is_object()) {
    kLog.ErrorF("{}: expected a JSON object naming the six dictionary texts", label);
    return nullptr;
  }
  auto dictionary = std::make_shared<GameDictionary>();
  for (const auto& [name, value] : doc.items()) {
    const std::optional<Language> language = LanguageFromName(name);
    if (!language) {
      kLog.ErrorF("{}: \"{}\": unknown language; the languages are en_us, zh_cn, zh_tw, vi_vn, id_id, uk_ua", label,
                  name);
      return nullptr;
    }
    if (!value.is_string()) {
      kLog.ErrorF("{}: \"{}\": expected a resource path (a string)", label, name);
      return nullptr;
    }
    auto file = engine::Resources::Load<engine::TextAsset>(value.get<std::string>());
    if (!file) {
      kLog.ErrorF("{}: \"{}\": the text \"{}\" cannot be loaded", label, name, value.get<std::string>());
      return nullptr;
    }
    for (const FileSlot& slot : kSlots)
      if (slot.language == *language) dictionary.get()->*slot.field = std::move(file);
  }
  for (const FileSlot& slot : kSlots)
    if (!(dictionary.get()->*slot.field)) {
      kLog.ErrorF("{}: \"{}\" is missing", label, LanguageName(slot.language));
      return nullptr;
    }
  return dictionary;
}

}  // namespace Veltor::NewUI
