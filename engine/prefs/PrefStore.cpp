#include "engine/prefs/PrefStore.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <thread>

#include "engine/core/Log.h"
#include "engine/crypto/Utf.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const Logger& PrefsLog() {
  static const Logger logger("Prefs");
  return logger;
}

// Bumped when the table layout changes; any other value is a file this code cannot read.
constexpr int kSchemaVersion = 1;

constexpr const char* kKindNames[] = {"int", "float", "text"};

struct Failure {
  int code;  // primary SQLite result code
  std::string reason;
};

struct Loaded {
  sqlite3* db = nullptr;
  std::map<std::string, std::variant<int32_t, float, std::u16string>, std::less<>> values;  // as in PrefStore
  std::vector<std::string> unreadable;
  std::string readOnlyReason;  // set when the file can be read but not written
};

// SQLite's own verdict that the file is damaged; nothing else justifies moving a player's data aside.
constexpr int kWrongSchema = SQLITE_SCHEMA;

Failure SqliteFailure(int rc) {
  return {rc & 0xFF, sqlite3_errstr(rc)};
}

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool Ok() const { return rc_ == SQLITE_OK; }
  int PrepareCode() const { return rc_; }
  sqlite3_stmt* Get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_;
};

int Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Runs a pragma or query that yields one value in its first row.
std::optional<std::string> QueryText(sqlite3* db, const char* sql, int& rc) {
  Statement s(db, sql);
  if (!s.Ok()) {
    rc = s.PrepareCode();
    return std::nullopt;
  }
  rc = sqlite3_step(s.Get());
  if (rc == SQLITE_ROW) {
    const auto* text = sqlite3_column_text(s.Get(), 0);
    rc = SQLITE_OK;
    return std::string(text ? reinterpret_cast<const char*>(text) : "");
  }
  if (rc == SQLITE_DONE) rc = SQLITE_OK;
  return std::nullopt;
}

std::optional<Failure> CheckIntegrity(sqlite3* db) {
  Statement s(db, "PRAGMA integrity_check(1)");
  if (!s.Ok()) return SqliteFailure(s.PrepareCode());
  const int rc = sqlite3_step(s.Get());
  if (rc != SQLITE_ROW) return SqliteFailure(rc);
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.Get(), 0));
  if (!text || std::string_view(text) != "ok") return Failure{SQLITE_CORRUPT, "integrity check failed"};
  return std::nullopt;
}

// Reads only: a file that turns out to be someone else's database must be moved aside unchanged.
std::optional<Failure> CheckSchema(sqlite3* db, bool& empty) {
  int rc = SQLITE_OK;
  // One statement, so both are read from one snapshot: another process may be creating the store
  // (its table and version are one commit, but two separate reads could fall on either side of it).
  const auto both =
      QueryText(db, "SELECT (SELECT user_version FROM pragma_user_version) || ' ' || count(*) FROM sqlite_master", rc);
  if (rc != SQLITE_OK) return SqliteFailure(rc);
  int v = 0;
  long objects = -1;
  if (both) std::sscanf(both->c_str(), "%d %ld", &v, &objects);
  empty = objects == 0;
  if (v == kSchemaVersion || (v == 0 && empty)) return std::nullopt;
  return Failure{SQLITE_NOTADB, "not a preference store"};
}

// The columns this code reads and writes; any other layout fails saves (an extra NOT NULL column) or loses
// values, so it is named at open instead.
std::optional<std::string> ColumnFault(sqlite3* db) {
  Statement s(db, "SELECT name FROM pragma_table_info('prefs')");
  if (!s.Ok()) return std::string("its columns cannot be read");
  std::vector<std::string> columns;
  while (sqlite3_step(s.Get()) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(s.Get(), 0));
    columns.emplace_back(name ? name : "");
  }
  if (columns.empty()) return std::string("it has no table \"prefs\"");
  const std::vector<std::string> expected = {"key", "kind", "value"};
  for (const std::string& c : columns) {
    if (std::find(expected.begin(), expected.end(), c) == expected.end())
      return fmt::format("table \"prefs\" has an unexpected column \"{}\"", c);
  }
  for (const std::string& c : expected) {
    if (std::find(columns.begin(), columns.end(), c) == columns.end())
      return fmt::format("table \"prefs\" has no column \"{}\"", c);
  }
  return std::nullopt;
}

std::optional<Failure> CreateSchema(sqlite3* db) {
  const std::string create = fmt::format(
      "BEGIN IMMEDIATE;"
      // Another process may create the same store at this moment: whichever commits second finds it made.
      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value) WITHOUT ROWID;"
      "PRAGMA user_version = {};"
      "COMMIT;",
      kSchemaVersion);
  const int rc = Exec(db, create.c_str());
  if (rc != SQLITE_OK) {
    Exec(db, "ROLLBACK");
    return SqliteFailure(rc);
  }
  return std::nullopt;
}

using StoredValue = std::variant<int32_t, float, std::u16string>;

// One stored row into a value; nullopt with `why` set when the row is not one this code writes.
std::optional<StoredValue> ReadValue(sqlite3_stmt* s, std::string_view kind, std::string& why) {
  const auto reject = [&why](std::string reason) {
    why = std::move(reason);
    return std::optional<StoredValue>();
  };
  const int type = sqlite3_column_type(s, 2);
  if (kind == "int") {
    if (type != SQLITE_INTEGER) return reject("integer kind without an integer value");
    const sqlite3_int64 v = sqlite3_column_int64(s, 2);
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
      return reject("integer out of 32-bit range");
    }
    return StoredValue(static_cast<int32_t>(v));
  }
  if (kind == "float") {
    if (type == SQLITE_NULL) return StoredValue(std::numeric_limits<float>::quiet_NaN());  // SQLite stores NaN as NULL
    if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return reject("float kind without a number");
    const double d = sqlite3_column_double(s, 2);
    if (std::isfinite(d) && std::fabs(d) > FLT_MAX) return reject("float out of 32-bit range");
    return StoredValue(static_cast<float>(d));
  }
  if (kind == "text") {
    if (type == SQLITE_NULL) return StoredValue(std::u16string());
    if (type != SQLITE_BLOB) return reject("text kind without UTF-16 bytes");
    const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(s, 2));
    const int size = sqlite3_column_bytes(s, 2);
    auto text = Utf16FromLeBytes(std::span(data, static_cast<size_t>(size)));
    if (!text) return reject("odd number of UTF-16 bytes");
    return StoredValue(std::move(*text));
  }
  return reject(fmt::format("unknown kind \"{}\"", kind));
}

std::optional<Failure> LoadValues(sqlite3* db, Loaded& out) {
  Statement s(db, "SELECT key, kind, value FROM prefs");
  if (!s.Ok()) return Failure{SQLITE_NOTADB, "not a preference store"};
  int rc;
  while ((rc = sqlite3_step(s.Get())) == SQLITE_ROW) {
    const auto* keyData = static_cast<const char*>(sqlite3_column_blob(s.Get(), 0));
    std::string key(keyData ? keyData : "", static_cast<size_t>(sqlite3_column_bytes(s.Get(), 0)));
    const auto* kindData = reinterpret_cast<const char*>(sqlite3_column_text(s.Get(), 1));
    std::string kind(kindData ? kindData : "");
    std::string why;
    auto value = ReadValue(s.Get(), kind, why);
    if (!value) {
      // One odd row is no reason to give up the others; it stays in the file untouched.
      PrefsLog().Error(fmt::format("Ignoring stored key \"{}\": {}.", key, why));
      out.unreadable.push_back(std::move(key));
      continue;
    }
    out.values.insert_or_assign(std::move(key), std::move(*value));
  }
  if (rc != SQLITE_DONE) return SqliteFailure(rc);
  return std::nullopt;
}

std::optional<Failure> TryOpen(const std::string& path, const PrefStoreOptions& options, Loaded& out) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto fail = [&](Failure f) {
    sqlite3_close_v2(db);
    return std::optional<Failure>(std::move(f));
  };
  if (rc != SQLITE_OK) return fail(SqliteFailure(rc));
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, static_cast<int>(options.busyTimeout.count()));
  // SQLite silently falls back to read-only when it may not write the file.
  if (sqlite3_db_readonly(db, "main") == 1) return fail({SQLITE_READONLY, "file is read-only"});
  if (auto f = CheckIntegrity(db)) return fail(*f);
  bool empty = false;
  if (auto f = CheckSchema(db, empty)) return fail(*f);
  if (!empty) {
    if (auto fault = ColumnFault(db)) return fail({kWrongSchema, *fault});
  }
  // WAL makes a save one appended commit record; whichever mode results, saves stay atomic.
  if ((rc = Exec(db, "PRAGMA journal_mode = WAL")) != SQLITE_OK) return fail(SqliteFailure(rc));
  if ((rc = Exec(db, "PRAGMA synchronous = FULL")) != SQLITE_OK) return fail(SqliteFailure(rc));
  if (empty) {
    if (auto f = CreateSchema(db)) return fail(*f);
  }
  if (auto f = LoadValues(db, out)) return fail(*f);
  out.db = db;
  return std::nullopt;
}

// "file:" URI of a path, for the open flags only URIs can carry.
std::string FileUri(const std::string& path) {
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (c == '%' || c == '?' || c == '#' || c < 0x21 || c >= 0x7F) {
      uri += fmt::format("%{:02X}", c);
    } else {
      uri += static_cast<char>(c);
    }
  }
  return uri;
}

// Reads a file that cannot be written now (read-only, on a full disk, an unexpected layout). The
// write-ahead log needs a writable side file; when even that is denied the file is read as it stands.
std::optional<Failure> TryOpenReadOnly(const std::string& path, const PrefStoreOptions& options, Loaded& out) {
  std::optional<Failure> first;
  for (const bool immutable : {false, true}) {
    out = Loaded{};
    sqlite3* db = nullptr;
    const std::string uri = FileUri(path) + (immutable ? "?immutable=1" : "");
    int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    auto fail = [&](Failure f) {
      sqlite3_close_v2(db);
      if (!first) first = f;
      return f;
    };
    if (rc != SQLITE_OK) {
      fail(SqliteFailure(rc));
      continue;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, static_cast<int>(options.busyTimeout.count()));
    std::optional<Failure> f = CheckIntegrity(db);
    bool empty = false;
    if (!f) f = CheckSchema(db, empty);
    if (!f && empty) f = Failure{SQLITE_NOTADB, "not a preference store"};
    if (!f) {
      if (auto fault = ColumnFault(db)) out.readOnlyReason = *fault;
      f = LoadValues(db, out);
    }
    if (f) {
      const Failure failure = fail(*f);
      // Damage and lock conflicts are the file's answer; only a refused side file is worth the second try.
      if (failure.code == SQLITE_CORRUPT || failure.code == SQLITE_NOTADB || failure.code == SQLITE_BUSY ||
          failure.code == SQLITE_LOCKED)
        return failure;
      continue;
    }
    out.db = db;
    return std::nullopt;
  }
  return first;
}

// Only what SQLite reports as damage moves a file aside: a read-only, locked, busy or full store
// holds the player's data as well as ever.
bool IsDamaged(int code) {
  return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};

bool Exists(const std::string& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// Journal files belong to the file they sit next to; left behind they would be replayed into
// the fresh store.
void MoveSidecars(const std::string& path, const std::string* target) {
  for (const char* suffix : kSidecars) {
    const std::string from = path + suffix;
    if (!Exists(from)) continue;
    std::error_code ec;
    if (target) fs::rename(from, *target + suffix, ec);
    if (!target || ec) fs::remove(from, ec);
  }
}

enum class Aside { Moved, Deleted, Failed };

Aside MoveAside(const std::string& path, std::string& target) {
  const std::string base = fmt::format("{}.corrupt-{}", path, static_cast<long long>(std::time(nullptr)));
  target = base;
  for (int i = 1; Exists(target) && i < 1000; ++i) target = fmt::format("{}-{}", base, i);
  std::error_code ec;
  fs::rename(path, target, ec);
  if (!ec) {
    MoveSidecars(path, &target);
    return Aside::Moved;
  }
  fs::remove_all(path, ec);
  if (!ec && !Exists(path)) {
    MoveSidecars(path, nullptr);
    return Aside::Deleted;
  }
  return Aside::Failed;
}

}  // namespace

std::unique_ptr<PrefStore> PrefStore::OpenInMemory() {
  return std::unique_ptr<PrefStore>(new PrefStore());
}

std::unique_ptr<PrefStore> PrefStore::Open(const std::string& path, const PrefStoreOptions& options) {
  std::unique_ptr<PrefStore> store(new PrefStore());
  store->path_ = path;
  if (path.empty()) {
    PrefsLog().Error("No preference store path; running in memory, nothing will be saved.");
    store->FallBackToMemory();
    return store;
  }
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) {
    std::error_code ec;
    fs::create_directories(parent, ec);
  }

  const auto inMemory = [&](std::string_view verb, const std::string& reason) {
    PrefsLog().Error(fmt::format("Could not {} preference store \"{}\" ({}); running in memory, nothing will be saved.",
                                 verb, path, reason));
    store->FallBackToMemory();
    return std::move(store);
  };

  Loaded loaded;
  auto failure = TryOpen(path, options, loaded);
  // Another game creating the store at the same moment holds it briefly, at steps (the switch to
  // the write-ahead log) where SQLite answers busy without waiting: try again within the time-out.
  const auto busy = [](int code) { return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED; };
  for (std::chrono::milliseconds waited{0}; failure && busy(failure->code) && waited < options.busyTimeout;
       waited += std::chrono::milliseconds(20)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    loaded = Loaded{};
    failure = TryOpen(path, options, loaded);
  }
  if (failure && !IsDamaged(failure->code)) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return inMemory("open", "it is a folder");
    if (!Exists(path)) return inMemory("create", failure->reason);
    Loaded readOnly;
    const auto second = TryOpenReadOnly(path, options, readOnly);
    if (!second) {
      store->db_ = readOnly.db;
      store->values_ = std::move(readOnly.values);
      store->unreadable_ = std::move(readOnly.unreadable);
      store->readOnlyReason_ = failure->reason;
      PrefsLog().Error(
          fmt::format("Preference store \"{}\" cannot be written ({}); its values are read, changes will not be saved.",
                      path, failure->reason));
      return store;
    }
    if (!IsDamaged(second->code)) return inMemory("open", failure->reason);
    failure = second;
  }
  if (failure) {
    std::string target;
    switch (MoveAside(path, target)) {
      case Aside::Moved:
        PrefsLog().Error(
            fmt::format("Preference store \"{}\" is unusable ({}); moved it to \"{}\" and started a fresh store.", path,
                        failure->reason, target));
        break;
      case Aside::Deleted:
        PrefsLog().Error(fmt::format(
            "Preference store \"{}\" is unusable ({}); it could not be moved aside, so it was deleted and a fresh "
            "store started.",
            path, failure->reason));
        break;
      case Aside::Failed:
        PrefsLog().Error(fmt::format(
            "Preference store \"{}\" is unusable ({}) and could be neither moved aside nor deleted; running in memory, "
            "nothing will be saved.",
            path, failure->reason));
        store->FallBackToMemory();
        return store;
    }
    loaded = Loaded{};
    failure = TryOpen(path, options, loaded);
    if (failure) return inMemory("create", failure->reason);
  }
  store->db_ = loaded.db;
  store->values_ = std::move(loaded.values);
  store->unreadable_ = std::move(loaded.unreadable);
  return store;
}

std::unique_ptr<PrefStore> PrefStore::OpenReadOnly(const std::string& path, std::string& error,
                                                   const PrefStoreOptions& options) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    error = fs::is_directory(path, ec) ? "it is a folder" : "no such file";
    return nullptr;
  }
  Loaded loaded;
  if (auto failure = TryOpenReadOnly(path, options, loaded)) {
    error = failure->reason;
    return nullptr;
  }
  std::unique_ptr<PrefStore> store(new PrefStore());
  store->path_ = path;
  store->db_ = loaded.db;
  store->values_ = std::move(loaded.values);
  store->unreadable_ = std::move(loaded.unreadable);
  store->readOnlyReason_ = "opened read-only";
  return store;
}

PrefStore::~PrefStore() {
  // Closing the last connection folds the write-ahead log back into the file.
  if (db_) sqlite3_close_v2(db_);
}

void PrefStore::FallBackToMemory() {
  fallback_ = true;
  db_ = nullptr;
}

void PrefStore::Set(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
  dirty_.emplace(key);
}

const PrefStore::Value* PrefStore::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

void PrefStore::SetInt(std::string_view key, int32_t value) {
  Set(key, value);
}

int32_t PrefStore::GetInt(std::string_view key, int32_t def) const {
  const Value* v = Find(key);
  const auto* i = v ? std::get_if<int32_t>(v) : nullptr;
  return i ? *i : def;
}

void PrefStore::SetFloat(std::string_view key, float value) {
  Set(key, value);
}

float PrefStore::GetFloat(std::string_view key, float def) const {
  const Value* v = Find(key);
  const auto* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : def;
}

void PrefStore::SetString(std::string_view key, std::u16string value) {
  Set(key, std::move(value));
}

std::u16string PrefStore::GetString(std::string_view key, const std::u16string& def) const {
  const Value* v = Find(key);
  const auto* s = v ? std::get_if<std::u16string>(v) : nullptr;
  return s ? *s : def;
}

void PrefStore::SetStringUtf8(std::string_view key, std::string_view value) {
  if (!IsValidUtf8(value)) {
    PrefsLog().Warning(fmt::format("Text for key \"{}\" is not valid UTF-8; stored with replacement characters.", key));
  }
  Set(key, Utf8ToUtf16Lenient(value));
}

std::string PrefStore::GetStringUtf8(std::string_view key, std::string_view def) const {
  const Value* v = Find(key);
  const auto* s = v ? std::get_if<std::u16string>(v) : nullptr;
  return s ? Utf16ToUtf8Lenient(*s) : std::string(def);
}

bool PrefStore::HasKey(std::string_view key) const {
  return Find(key) != nullptr;
}

std::optional<PrefKind> PrefStore::KindOf(std::string_view key) const {
  const Value* v = Find(key);
  if (!v) return std::nullopt;
  return static_cast<PrefKind>(v->index());
}

void PrefStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_.emplace(key);
}

void PrefStore::DeleteAll() {
  values_.clear();
  dirty_.clear();
  clearAll_ = true;
}

std::vector<PrefEntry> PrefStore::Keys() const {
  std::vector<PrefEntry> out;
  out.reserve(values_.size());
  for (const auto& [key, value] : values_) out.push_back({key, static_cast<PrefKind>(value.index())});
  return out;
}

bool PrefStore::Save() {
  if (!db_) {
    if (!fallback_) {
      dirty_.clear();
      clearAll_ = false;
      return true;
    }
    PrefsLog().Error(fmt::format("Preference store \"{}\" is in memory only; nothing was saved.", path_));
    return false;
  }
  if (!HasUnsavedChanges()) return true;
  if (!readOnlyReason_.empty()) {
    PrefsLog().Error(
        fmt::format("Preference store \"{}\" cannot be written ({}); nothing was saved.", path_, readOnlyReason_));
    return false;
  }

  int rc = Exec(db_, "BEGIN IMMEDIATE");
  auto failed = [&](int code) {
    if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
    PrefsLog().Error(fmt::format("Could not save preference store \"{}\" ({}); the changes stay unsaved.", path_,
                                 sqlite3_errstr(code)));
    return false;
  };
  if (rc != SQLITE_OK) return failed(rc);
  if (clearAll_ && (rc = Exec(db_, "DELETE FROM prefs")) != SQLITE_OK) return failed(rc);

  Statement upsert(db_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)");
  Statement remove(db_, "DELETE FROM prefs WHERE key = ?1");
  if (!upsert.Ok()) return failed(upsert.PrepareCode());
  if (!remove.Ok()) return failed(remove.PrepareCode());

  for (const std::string& key : dirty_) {
    const Value* v = Find(key);
    sqlite3_stmt* s = v ? upsert.Get() : remove.Get();
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (v) {
      sqlite3_bind_text(s, 2, kKindNames[v->index()], -1, SQLITE_STATIC);
      if (const auto* i = std::get_if<int32_t>(v)) {
        sqlite3_bind_int64(s, 3, *i);
      } else if (const auto* f = std::get_if<float>(v)) {
        sqlite3_bind_double(s, 3, static_cast<double>(*f));
      } else {
        const auto bytes = Utf16ToLeBytes(std::get<std::u16string>(*v));
        // A zero-length blob needs a non-null pointer to stay a blob rather than NULL.
        static const uint8_t kEmpty = 0;
        sqlite3_bind_blob64(s, 3, bytes.empty() ? &kEmpty : bytes.data(), bytes.size(), SQLITE_TRANSIENT);
      }
    }
    if ((rc = sqlite3_step(s)) != SQLITE_DONE) return failed(rc);
  }
  if ((rc = Exec(db_, "COMMIT")) != SQLITE_OK) return failed(rc);
  dirty_.clear();
  clearAll_ = false;
  return true;
}

bool PrefStore::Update(std::string_view key, const Updater& update) {
  if (!db_ || !readOnlyReason_.empty()) {
    if (auto next = update(Find(key))) Set(key, std::move(*next));
    return Save();
  }
  // A pending delete-all would remove the row on the next save; other pending keys stay pending.
  if (clearAll_ && !Save()) {
    if (auto next = update(Find(key))) Set(key, std::move(*next));
    return false;
  }
  int rc = Exec(db_, "BEGIN IMMEDIATE");
  auto failed = [&](int code) {
    if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
    PrefsLog().Error(fmt::format("Could not save preference store \"{}\" ({}); the changes stay unsaved.", path_,
                                 sqlite3_errstr(code)));
    // Kept pending, so that the next save still tries.
    if (auto next = update(Find(key))) Set(key, std::move(*next));
    return false;
  };
  if (rc != SQLITE_OK) return failed(rc);
  std::optional<Value> stored;
  if (dirty_.count(key)) {
    // This process's own unsaved change of the key is what it builds on.
    if (const Value* pending = Find(key)) stored = *pending;
  } else {
    Statement select(db_, "SELECT key, kind, value FROM prefs WHERE key = ?1");
    if (!select.Ok()) return failed(select.PrepareCode());
    sqlite3_bind_text(select.Get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    rc = sqlite3_step(select.Get());
    if (rc == SQLITE_ROW) {
      const auto* kindData = reinterpret_cast<const char*>(sqlite3_column_text(select.Get(), 1));
      std::string why;
      stored = ReadValue(select.Get(), kindData ? kindData : "", why);
      if (!stored) {
        // Not this code's row: left as it is rather than replaced unseen.
        Exec(db_, "ROLLBACK");
        PrefsLog().Error(fmt::format("Ignoring stored key \"{}\": {}.", key, why));
        return false;
      }
    } else if (rc != SQLITE_DONE) {
      return failed(rc);
    }
  }
  std::optional<Value> next = update(stored ? &*stored : nullptr);
  if (next) {
    Statement upsert(db_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)");
    if (!upsert.Ok()) return failed(upsert.PrepareCode());
    sqlite3_stmt* s = upsert.Get();
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(s, 2, kKindNames[next->index()], -1, SQLITE_STATIC);
    std::vector<uint8_t> bytes;
    if (const auto* i = std::get_if<int32_t>(&*next)) {
      sqlite3_bind_int64(s, 3, *i);
    } else if (const auto* f = std::get_if<float>(&*next)) {
      sqlite3_bind_double(s, 3, static_cast<double>(*f));
    } else {
      bytes = Utf16ToLeBytes(std::get<std::u16string>(*next));
      static const uint8_t kEmpty = 0;
      sqlite3_bind_blob64(s, 3, bytes.empty() ? &kEmpty : bytes.data(), bytes.size(), SQLITE_STATIC);
    }
    if ((rc = sqlite3_step(s)) != SQLITE_DONE) return failed(rc);
  }
  if ((rc = Exec(db_, "COMMIT")) != SQLITE_OK) return failed(rc);
  // The store now shows what the file holds for this key; a pending change of it is superseded.
  if (auto it = dirty_.find(key); it != dirty_.end()) dirty_.erase(it);
  if (next) {
    values_.insert_or_assign(std::string(key), std::move(*next));
  } else if (stored) {
    values_.insert_or_assign(std::string(key), std::move(*stored));
  } else {
    values_.erase(std::string(key));
  }
  return true;
}

}  // namespace engine
