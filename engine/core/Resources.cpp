/*
 * Turns an asset path without extension, plus a requested type, into a loaded asset cached under
 * that pair. Synchronous and asynchronous loads take the same steps: they look up the loader and
 * the cache under the state's lock, search and read the file with the lock released, then lock
 * again to store the result. An asynchronous load runs on a worker thread or waits in a queue that
 * Poll drains once per frame. The generation counter keeps asynchronous results out of the cache
 * once it has started afresh.
 */
#include "engine/core/Resources.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
const Logger kLog("Resources");
}  // namespace
namespace fs = std::filesystem;
namespace {

struct TypeEntry {
  std::string name;
  std::vector<std::string> extensions;
  Resources::Loader loader;
  bool threadSafe;
};

struct Worker {
  std::thread thread;
  // Shared because the worker sets the flag while this struct may be moved about in the vector.
  std::shared_ptr<std::atomic<bool>> done;
};

struct ResourceState {
  std::mutex mutex;
  fs::path root;
  std::map<std::type_index, TypeEntry> types;
  // Keyed by path and type, so one path can be cached once for each type it is loaded as.
  std::map<std::pair<std::string, std::type_index>, std::shared_ptr<Asset>> cache;
  std::vector<std::shared_ptr<ResourceRequest>> mainThreadLoads;
  // Bumped whenever the cache starts afresh (world reset, new root, cleared cache): a load begun
  // under an older generation keeps its result out of the cache.
  uint64_t generation = 0;
  // Separate from `mutex`, which a worker needs in order to finish: joining while holding `mutex`
  // would deadlock.
  std::mutex workersMutex;
  std::vector<Worker> workers;

  ResourceState() {
    // The log outlives this state, so workers joined at exit may still log.
    Log::ErrorCount();
    // An empty variable counts as unset.
    if (const char* env = std::getenv("LINEGAME_ASSETS"); env && *env)
      root = env;
    else
      root = fs::path(LINEGAME_SOURCE_DIR) / "assets";
  }
  // Members outlive the destructor body, so workers still running can use the mutex and the cache
  // until they are joined.
  ~ResourceState() { JoinWorkers(false); }

  // Joins the workers (only those already done when `onlyFinished`).
  void JoinWorkers(bool onlyFinished) {
    std::vector<Worker> joining;
    {
      std::lock_guard lock(workersMutex);
      // The workers to keep go to the front. With `onlyFinished` false the predicate holds for
      // none, so `keep` equals begin() and all of them are joined.
      auto keep = std::partition(workers.begin(), workers.end(),
                                 [&](const Worker& w) { return onlyFinished && !w.done->load(); });
      std::move(keep, workers.end(), std::back_inserter(joining));
      workers.erase(keep, workers.end());
    }
    // Joined after the lock is released, so a slow load doesn't stop other threads from adding
    // workers.
    for (Worker& w : joining)
      if (w.thread.joinable()) w.thread.join();
  }
};

ResourceState& R() {
  static ResourceState r;
  return r;
}

// Binary mode keeps the bytes as they are in the file. The asset is named after the stem:
// "ui/menu.json" gives "menu".
std::shared_ptr<Asset> ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  std::ostringstream ss;
  ss << in.rdbuf();
  return std::make_shared<TextAsset>(ss.str(), file.stem().string());
}

// Registers the built-in text type on first use. Call it before taking the state's mutex:
// registering locks that mutex, which is not recursive.
bool Registered() {
  static bool once = [] {
    Resources::RegisterType<TextAsset>("TextAsset", {".txt", ".json", ".xml", ".bytes", ".csv", ".md"}, ReadText);
    return true;
  }();
  return once;
}

// Documents name assets, and documents come from outside: an absolute path, one that climbs out
// with "..", or one whose links lead elsewhere would read any file on the machine.
bool LeavesRoot(std::string_view path) {
  // System calls end a path at the first NUL, so the file opened could differ from the path
  // checked.
  if (path.find('\0') != std::string_view::npos) return true;
  fs::path p{std::string(path)};
  // Joining the root with an absolute path would drop the root altogether.
  if (p.has_root_name() || p.has_root_directory()) return true;
  // Normalising first lets "a/../b" through as "b", while "a/../../b" becomes "../b" and is
  // refused.
  fs::path n = p.lexically_normal();
  return !n.empty() && *n.begin() == "..";
}

// Compares both paths with links resolved. With root /srv/assets, a file that leads to
// /srv/other/x becomes "../other/x" and is refused; /srv/assets/ui/a.txt becomes "ui/a.txt" and
// passes. A path that can't be resolved counts as outside.
bool ResolvesInside(const fs::path& root, const fs::path& file) {
  std::error_code ec;
  fs::path r = fs::weakly_canonical(root, ec);
  if (ec) return false;
  fs::path f = fs::weakly_canonical(file, ec);
  if (ec) return false;
  fs::path rel = f.lexically_relative(r);
  return !rel.empty() && *rel.begin() != "..";
}

struct Found {
  fs::path file;
  bool outside = false;
};

// Looks up the file for a path and type under `root`; logs nothing.
Found Find(const fs::path& root, std::string_view path, const TypeEntry& t) {
  if (LeavesRoot(path)) return {{}, true};
  fs::path base = root / fs::path(std::string(path));
  // Extensions are tried in registered order and the first regular file wins: with both a.txt and
  // a.json present, a TextAsset comes from a.txt.
  for (const auto& ext : t.extensions) {
    fs::path f = base;
    // Appends rather than replaces, so a dot in the name survives: "v1.2" becomes "v1.2.json", not
    // "v1.json".
    f += ext;
    std::error_code ec;
    if (fs::is_regular_file(f, ec)) {
      if (!ResolvesInside(root, f)) return {{}, true};
      return {f, false};
    }
  }
  return {};
}

void ReportOutside(std::string_view path) {
  kLog.ErrorF("\"{}\" is outside the assets folder; refused", path);
}

// Tells a wrong type from a missing file once Find has failed: "ui/menu" matches an entry
// "ui/menu.png" whatever its extension.
bool AnyFileAt(const fs::path& root, std::string_view path) {
  fs::path base = root / fs::path(std::string(path));
  std::error_code ec;
  fs::path dir = base.parent_path();
  if (!fs::is_directory(dir, ec)) return false;
  for (auto& e : fs::directory_iterator(dir, ec))
    if (e.path().stem() == base.filename()) return true;
  return false;
}

std::shared_ptr<Asset> LoadFile(std::string_view path, const TypeEntry& t, const fs::path& file) {
  std::shared_ptr<Asset> a = t.loader(file);
  if (!a) {
    kLog.ErrorF("could not read {} \"{}\" from {}", t.name, path, file.string());
    return nullptr;
  }
  a->SetPath(std::string(path));
  // A name the loader has set is kept.
  if (a->Name().empty()) a->SetName(file.stem().string());
  return a;
}

void ReportMissing(const fs::path& root, std::string_view path, const TypeEntry& t) {
  if (AnyFileAt(root, path))
    kLog.ErrorF("\"{}\" is not a {}", path, t.name);
  else
    kLog.ErrorF("no {} at \"{}\"", t.name, path);
}

}  // namespace

bool ResourceRequest::IsDone() const {
  std::lock_guard lock(mutex_);
  return done_;
}

std::shared_ptr<Asset> ResourceRequest::GetAsset() const {
  std::lock_guard lock(mutex_);
  return asset_;
}

void Resources::SetRoot(const fs::path& root) {
  std::lock_guard lock(R().mutex);
  R().root = root;
  R().cache.clear();
  ++R().generation;
}

const fs::path& Resources::Root() {
  return R().root;
}

void Resources::Register(std::type_index type, std::string typeName, std::vector<std::string> extensions, Loader loader,
                         bool threadSafe) {
  std::lock_guard lock(R().mutex);
  R().types[type] = TypeEntry{std::move(typeName), std::move(extensions), std::move(loader), threadSafe};
}

// Works on copies of the entry and root so that the lock isn't held while reading; a loader may
// therefore call Resources itself. Failures are not cached, so the next call searches the disk
// again.
std::shared_ptr<Asset> Resources::Load(std::string_view path, std::type_index type) {
  Registered();
  TypeEntry entry;
  fs::path root;
  {
    std::lock_guard lock(R().mutex);
    auto it = R().types.find(type);
    if (it == R().types.end()) {
      kLog.ErrorF("no loader registered for the type of \"{}\"", path);
      return nullptr;
    }
    auto c = R().cache.find({std::string(path), type});
    if (c != R().cache.end()) return c->second;
    entry = it->second;
    root = R().root;
  }
  Found found = Find(root, path, entry);
  if (found.outside) {
    ReportOutside(path);
    return nullptr;
  }
  const fs::path& file = found.file;
  if (file.empty()) {
    ReportMissing(root, path, entry);
    return nullptr;
  }
  auto a = LoadFile(path, entry, file);
  if (a) {
    std::lock_guard lock(R().mutex);
    R().cache[{std::string(path), type}] = a;
  }
  return a;
}

std::shared_ptr<Asset> Resources::LoadByTypeName(std::string_view path, std::string_view typeName) {
  Registered();
  // Looked up in its own scope, because Load takes the same mutex again.
  std::optional<std::type_index> type;
  {
    std::lock_guard lock(R().mutex);
    for (auto& [t, e] : R().types)
      if (e.name == typeName) type = t;
  }
  if (!type) {
    kLog.ErrorF("unknown asset type {} for \"{}\"", typeName, path);
    return nullptr;
  }
  return Load(path, *type);
}

// The file need not exist, since the check also resolves paths whose last parts are missing. No
// extension is added.
std::optional<fs::path> Resources::FileInsideRoot(std::string_view path) {
  fs::path file = Root() / fs::path(std::string(path));
  if (LeavesRoot(path) || !ResolvesInside(Root(), file)) {
    ReportOutside(path);
    return std::nullopt;
  }
  return file;
}

// Logs nothing: an unregistered type, a missing file and a path outside the root all give an empty
// path.
fs::path Resources::Resolve(std::string_view path, std::type_index type) {
  Registered();
  std::lock_guard lock(R().mutex);
  auto it = R().types.find(type);
  return it == R().types.end() ? fs::path() : Find(R().root, path, it->second).file;
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string_view path, std::type_index type) {
  Registered();
  auto req = std::make_shared<ResourceRequest>();
  TypeEntry entry;
  fs::path root;
  uint64_t generation = 0;
  {
    std::lock_guard lock(R().mutex);
    auto it = R().types.find(type);
    auto c = R().cache.find({std::string(path), type});
    if (it == R().types.end() || c != R().cache.end()) {
      // No lock is needed yet, as no other thread has seen the request.
      req->done_ = true;
      if (c != R().cache.end()) req->asset_ = c->second;
      if (it == R().types.end()) kLog.ErrorF("no loader registered for the type of \"{}\"", path);
      return req;
    }
    entry = it->second;
    root = R().root;
    generation = R().generation;
  }
  // The caller's view may end before the load runs, so the lambdas keep their own copy.
  std::string p(path);
  // Not owning: a request waiting for the main thread would otherwise hold itself through its
  // finishing call and never be freed if that call never runs. Whoever runs `finish` holds `req`.
  auto finish = [r = req.get(), p, type, generation](std::shared_ptr<Asset> a) {
    {
      std::lock_guard lock(R().mutex);
      // Stored before the request reads as done, so whoever sees it done can also find it cached.
      // A load begun at generation 3 that ends at 4 still hands its asset to the request but skips
      // the cache.
      if (a && R().generation == generation) R().cache[{p, type}] = a;
    }
    std::lock_guard lock(r->mutex_);
    r->asset_ = std::move(a);
    r->done_ = true;
  };
  auto load = [p, entry, root, finish] {
    Found found = Find(root, p, entry);
    if (found.outside) {
      ReportOutside(p);
      finish(nullptr);
    } else if (found.file.empty()) {
      ReportMissing(root, p, entry);
      finish(nullptr);
    } else {
      finish(LoadFile(p, entry, found.file));
    }
  };
  // Headless runs finish every load at the next frame, so runs are repeatable.
  if (!entry.threadSafe || Application::IsHeadless()) {
    req->finishOnMainThread_ = load;
    std::lock_guard lock(R().mutex);
    R().mainThreadLoads.push_back(req);
    return req;
  }
  // Reaps workers that have ended, so the list doesn't grow with every load.
  R().JoinWorkers(true);
  auto done = std::make_shared<std::atomic<bool>>(false);
  // Capturing `req` keeps the request alive for `finish`, which has only a raw pointer, even if
  // the caller drops its own.
  std::thread worker([load, done, req] {
    load();
    done->store(true);
  });
  std::lock_guard lock(R().workersMutex);
  R().workers.push_back(Worker{std::move(worker), std::move(done)});
  return req;
}

void Resources::CancelLoads() {
  std::vector<std::shared_ptr<ResourceRequest>> due;
  {
    std::lock_guard lock(R().mutex);
    // Bumped before the join: a worker that finishes meanwhile already sees the new generation.
    ++R().generation;
    due.swap(R().mainThreadLoads);
  }
  R().JoinWorkers(false);
  // Loads waiting for the main thread end without reading.
  for (auto& r : due) {
    r->finishOnMainThread_ = nullptr;
    std::lock_guard lock(r->mutex_);
    r->done_ = true;
  }
}

void Resources::Poll() {
  std::vector<std::shared_ptr<ResourceRequest>> due;
  {
    std::lock_guard lock(R().mutex);
    // Taken out under the lock but run without it, since finishing locks it again. Loads queued by
    // these calls wait for the next Poll.
    due.swap(R().mainThreadLoads);
  }
  for (auto& r : due) {
    // `due` holds each request while its finishing call runs; the call runs once.
    auto finish = std::move(r->finishOnMainThread_);
    r->finishOnMainThread_ = nullptr;
    finish();
  }
}

void Resources::UnloadUnusedAssets() {
  std::lock_guard lock(R().mutex);
  // A count of one means only the cache holds the asset; a request that still has it counts as a
  // holder.
  std::erase_if(R().cache, [](auto& kv) { return kv.second.use_count() == 1; });
}

void Resources::Unload(std::string_view path) {
  std::lock_guard lock(R().mutex);
  std::erase_if(R().cache, [&](auto& kv) { return kv.first.first == path; });
}

void Resources::ClearCache() {
  std::lock_guard lock(R().mutex);
  R().cache.clear();
  ++R().generation;
}

}  // namespace engine
