#include "app/tools/linegame-save/SaveTool.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/tools/linegame-save/StoreDocument.h"
#include "app/tools/linegame-save/ValueText.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/Prefs.h"

namespace linegame::save {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kName = "linegame-save";

// Reading commands must not create a store where there was none.
std::unique_ptr<engine::PrefStore> OpenExisting(const std::string& path, std::ostream& err) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    err << kName << ": no preference store at \"" << path << "\"\n";
    return nullptr;
  }
  return engine::PrefStore::Open(path);
}

int List(const std::string& path, std::ostream& out, std::ostream& err) {
  const auto store = OpenExisting(path, err);
  if (!store) return 1;
  for (const engine::PrefEntry& e : store->Keys())
    out << e.key << '\t' << ValueText::KindName(e.key, e.kind) << '\t' << ValueText::Show(*store, e.key) << '\n';
  return 0;
}

int Get(const std::string& path, const std::string& key, std::ostream& out, std::ostream& err) {
  const auto store = OpenExisting(path, err);
  if (!store) return 1;
  if (!store->HasKey(key)) {
    err << kName << ": key \"" << key << "\" is not in the store \"" << path << "\"\n";
    return 1;
  }
  out << ValueText::Show(*store, key) << '\n';
  return 0;
}

int Export(const std::string& path, const std::string& file, std::ostream& out, std::ostream& err) {
  const auto store = OpenExisting(path, err);
  if (!store) return 1;
  const StoreDocument doc = StoreDocument::FromStore(*store);
  // Written beside the target and renamed over it, so a failed export leaves no half file.
  const std::string temp = file + ".tmp";
  {
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    f << doc.ToJson();
    f.close();
    if (!f) {
      std::error_code ec;
      fs::remove(temp, ec);
      err << kName << ": cannot write \"" << file << "\"\n";
      return 1;
    }
  }
  std::error_code ec;
  fs::rename(temp, file, ec);
  if (ec) {
    fs::remove(temp, ec);
    err << kName << ": cannot write \"" << file << "\"\n";
    return 1;
  }
  out << "Exported " << doc.entries.size() << " keys to \"" << file << "\".\n";
  return 0;
}

int Import(const std::string& path, const std::string& file, std::ostream& out, std::ostream& err) {
  std::ifstream f(file, std::ios::binary);
  std::ostringstream text;
  text << f.rdbuf();
  if (!f || f.bad()) {
    err << kName << ": cannot read \"" << file << "\"\n";
    return 1;
  }
  // The whole file is checked before the store is touched.
  auto parsed = StoreDocument::Parse(text.str());
  if (const auto* refusal = std::get_if<std::string>(&parsed)) {
    err << kName << ": \"" << file << "\" is refused, the store is unchanged: " << *refusal << '\n';
    return 1;
  }
  const auto& doc = std::get<StoreDocument>(parsed);
  const auto store = engine::PrefStore::Open(path);
  if (store->InMemory()) {
    err << kName << ": cannot open the preference store \"" << path << "\"\n";
    return 1;
  }
  doc.ReplaceContentsOf(*store);
  if (!store->Save()) {
    err << kName << ": cannot save the preference store \"" << path << "\"; it is unchanged\n";
    return 1;
  }
  out << "Imported " << doc.entries.size() << " keys from \"" << file << "\".\n";
  return 0;
}

}  // namespace

int SaveTool::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CLI::App app{"Lists, reads, exports and imports the game's preference store.", std::string(kName)};
  app.fallthrough();
  std::string storePath;
  app.add_option("--store", storePath, "Preference store file (default: the game's own store)");
  app.require_subcommand(1);

  std::string key;
  std::string file;
  auto* list = app.add_subcommand("list", "Every key with its kind and value (scrambled texts unscrambled)");
  auto* get = app.add_subcommand("get", "The value of one key");
  get->add_option("KEY", key, "The key")->required();
  auto* exportCommand = app.add_subcommand("export", "Writes every key and value to a JSON file");
  exportCommand->add_option("FILE", file, "The file to write")->required();
  auto* importCommand = app.add_subcommand("import", "Replaces the store's contents with a file made by export");
  importCommand->add_option("FILE", file, "The file to read")->required();

  try {
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    return app.exit(e, out, err);
  }

  if (storePath.empty()) storePath = engine::Prefs::DefaultPath();
  if (storePath.empty()) {
    err << kName << ": no default preference store is known here; give one with --store PATH\n";
    return 1;
  }
  if (list->parsed()) return List(storePath, out, err);
  if (get->parsed()) return Get(storePath, key, out, err);
  if (exportCommand->parsed()) return Export(storePath, file, out, err);
  if (importCommand->parsed()) return Import(storePath, file, out, err);
  return 1;
}

}  // namespace linegame::save
