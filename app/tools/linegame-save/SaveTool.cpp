/*
 * Parses one command line and runs one of four subcommands on a preference store. Listing, reading
 * a key and exporting share OpenExisting and so get a read-only store; import alone opens it for
 * writing. Results go to `out`, complaints to `err`, and the 0 or 1 of the subcommand becomes the
 * exit code. Export and import meet in StoreDocument, which turns a store into a file and back.
 * Import checks the whole file before it opens the store, and changes the contents only after
 * every refusal has been ruled out.
 */
#include "app/tools/linegame-save/SaveTool.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

#include "app/tools/linegame-save/StoreDocument.h"
#include "app/tools/linegame-save/ValueText.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/Prefs.h"

namespace linegame::save {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kName = "linegame-save";

// "a", "b" and "c", for naming keys in a message.
std::string QuotedList(const std::vector<std::string>& keys) {
  std::string out;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // The last pair is joined by "and", the others by commas, so two keys read "a" and "b" with no
    // comma.
    if (i > 0) out += i + 1 == keys.size() ? " and " : ", ";
    out += "\"" + keys[i] + "\"";
  }
  return out;
}

// Reading commands open the store read-only: they never create, repair or move it.
std::unique_ptr<engine::PrefStore> OpenExisting(const std::string& path, std::ostream& err) {
  std::error_code ec;
  // With `ec` a path that cannot be examined counts as missing instead of throwing.
  if (!fs::exists(path, ec)) {
    err << kName << ": no preference store at \"" << path << "\"\n";
    return nullptr;
  }
  std::string error;
  auto store = engine::PrefStore::OpenReadOnly(path, error);
  if (!store)
    err << kName << ": cannot read the preference store \"" << path << "\" (" << error << "); it is unchanged\n";
  return store;
}

// A reading command that could not read every stored key says so and fails.
bool ReportUnreadable(const engine::PrefStore& store, std::ostream& err) {
  const auto& keys = store.UnreadableKeys();
  if (keys.empty()) return false;
  err << kName << ": the preference store \"" << store.Path()
      << "\" holds keys that could not be read: " << QuotedList(keys) << "\n";
  return true;
}

int List(const std::string& path, std::ostream& out, std::ostream& err) {
  const auto store = OpenExisting(path, err);
  if (!store) return 1;
  for (const engine::PrefEntry& e : store->Keys())
    out << e.key << '\t' << ValueText::KindName(e.key, e.kind) << '\t' << ValueText::Show(*store, e.key) << '\n';
  // The readable keys are already printed by now; the exit code still tells a script that the list
  // is incomplete.
  return ReportUnreadable(*store, err) ? 1 : 0;
}

int Get(const std::string& path, const std::string& key, std::ostream& out, std::ostream& err) {
  const auto store = OpenExisting(path, err);
  if (!store) return 1;
  if (!store->HasKey(key)) {
    // A key that HasKey denies may still be among those that could not be read, and the message
    // tells the two cases apart.
    const auto& unreadable = store->UnreadableKeys();
    if (std::find(unreadable.begin(), unreadable.end(), key) != unreadable.end()) {
      err << kName << ": key \"" << key << "\" is in the store \"" << path << "\" but could not be read\n";
    } else {
      err << kName << ": key \"" << key << "\" is not in the store \"" << path << "\"\n";
    }
    return 1;
  }
  out << ValueText::Show(*store, key) << '\n';
  return 0;
}

// Binary mode keeps the bytes as they are. An empty file gives an empty text, not nullopt:
// inserting an empty buffer marks `text` as failed, but only `f` is checked.
std::optional<std::string> ReadText(const std::string& file) {
  std::ifstream f(file, std::ios::binary);
  if (!f) return std::nullopt;
  std::ostringstream text;
  text << f.rdbuf();
  if (f.bad()) return std::nullopt;
  return text.str();
}

// An existing backup is replaced only by one that holds every key it holds.
std::optional<std::string> WhyNotReplace(const std::string& file, const StoreDocument& doc) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return std::nullopt;
  if (fs::is_directory(file, ec)) return std::string("it is a folder");
  const auto text = ReadText(file);
  if (!text) return std::string("it cannot be read");
  auto parsed = StoreDocument::Parse(*text, file);
  // A file that is no valid export is kept, so a mistyped name cannot wipe some unrelated file.
  if (std::holds_alternative<std::string>(parsed)) return std::string("it is not an export of a preference store");
  // Only keys are compared, not values. A backup with a, b and c is kept when the store holds just
  // a and b, while a backup with a and b gives way to a store that holds all three.
  std::set<std::string> keys;
  for (const StoreEntry& e : doc.entries) keys.insert(e.key);
  std::vector<std::string> lost;
  for (const StoreEntry& e : std::get<StoreDocument>(parsed).entries)
    if (!keys.count(e.key)) lost.push_back(e.key);
  if (lost.empty()) return std::nullopt;
  return fmt::format("it holds keys the store does not: {}", QuotedList(lost));
}

bool WriteWhole(const std::string& file, const std::string& text) {
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  f << text;
  // Flushed and closed before the state is tested, because a full disk may show only when the
  // buffered bytes go out. A failed open leaves the stream failed as well, so one test covers
  // every step.
  f.flush();
  f.close();
  return static_cast<bool>(f);
}

int Export(const std::string& path, const std::string& file, std::ostream& out, std::ostream& err) {
  const auto store = OpenExisting(path, err);
  if (!store) return 1;
  // An export without the unreadable keys would pass for a full backup, so none is written.
  if (ReportUnreadable(*store, err)) {
    err << kName << ": nothing was exported\n";
    return 1;
  }
  const StoreDocument doc = StoreDocument::FromStore(*store);
  if (const auto why = WhyNotReplace(file, doc)) {
    err << kName << ": \"" << file << "\" is not overwritten: " << *why << "\n";
    return 1;
  }
  // Written beside the target and renamed over it, so a failed export leaves no half file.
  const std::string temp = file + ".tmp";
  std::error_code ec;
  // The rename runs only after a complete write, and the comma makes `ec` its result, true on
  // failure. After either failure the temporary file is removed and the target has not been
  // replaced.
  if (!WriteWhole(temp, doc.ToJson()) || (fs::rename(temp, file, ec), ec)) {
    fs::remove(temp, ec);
    err << kName << ": cannot write \"" << file << "\"\n";
    return 1;
  }
  out << "Exported " << doc.entries.size() << " keys to \"" << file << "\".\n";
  return 0;
}

int Import(const std::string& path, const std::string& file, std::ostream& out, std::ostream& err) {
  const auto text = ReadText(file);
  if (!text) {
    err << kName << ": cannot read \"" << file << "\"\n";
    return 1;
  }
  // The whole file is checked before the store is touched.
  auto parsed = StoreDocument::Parse(*text, file);
  if (const auto* refusal = std::get_if<std::string>(&parsed)) {
    err << kName << ": refused, the store is unchanged: " << *refusal << '\n';
    return 1;
  }
  // Refers into `parsed`, which has to stay alive until the last use of `doc`.
  const auto& doc = std::get<StoreDocument>(parsed);
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    err << kName << ": \"" << path << "\" is a folder, not a preference store; nothing was imported\n";
    return 1;
  }
  const auto store = engine::PrefStore::Open(path);
  // Entries put into an in-memory store would be gone when the program ends, so this counts as a
  // failure to open.
  if (store->InMemory()) {
    err << kName << ": cannot open the preference store \"" << path << "\"\n";
    return 1;
  }
  if (!store->ReadOnlyReason().empty()) {
    err << kName << ": the preference store \"" << path << "\" cannot be written (" << store->ReadOnlyReason()
        << "); nothing was imported\n";
    return 1;
  }
  // Replacing the contents would delete these rows unseen.
  if (!store->UnreadableKeys().empty()) {
    err << kName << ": the preference store \"" << path
        << "\" holds keys that could not be read: " << QuotedList(store->UnreadableKeys())
        << "; nothing was imported, so that they are not lost\n";
    return 1;
  }
  // The first step that alters anything. The new contents exist only in the open store until Save
  // writes them.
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
  // Lets a subcommand pass on options it does not know, so --store may also follow it, as in "list
  // --store PATH".
  app.fallthrough();
  std::string storePath;
  app.add_option("--store", storePath, "Preference store file (default: the game's own store)");
  app.require_subcommand(1);

  std::string key;
  // Bound to both export and import; as exactly one subcommand is accepted, only one of them fills
  // it.
  std::string file;
  auto* list = app.add_subcommand("list", "Every key with its kind and value (scrambled texts unscrambled)");
  auto* get = app.add_subcommand("get", "The value of one key");
  get->add_option("KEY", key, "The key")->required();
  auto* exportCommand = app.add_subcommand("export", "Writes every key and value to a JSON file");
  exportCommand->add_option("FILE", file, "The file to write")->required();
  auto* importCommand = app.add_subcommand("import", "Replaces the store's contents with a file made by export");
  importCommand->add_option("FILE", file, "The file to read")->required();

  try {
    // CLI11 takes a vector of arguments from its back, so they are handed over in reverse order.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    // A request for help arrives here too, since CLI11 throws it as a ParseError; exit then prints
    // the help to `out` and returns 0.
    return app.exit(e, out, err);
  }

  if (storePath.empty()) storePath = engine::Prefs::DefaultPath();
  // DefaultPath may have no answer either, hence the second test of the same string.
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
