#pragma once
// The preference store: a flat map from keys to 32-bit integers, 32-bit floats or texts, kept in
// one SQLite database file. Changes apply in memory at once and reach the file only on Save(),
// in one transaction, so a crash or kill leaves either the previous or the new saved state.
//
// Each key holds one value of one kind. Setting a key with another kind replaces the old value;
// reading a key as a kind it does not hold returns the given default, exactly like a missing key.
// Texts are UTF-16 code-unit sequences and survive the file unchanged, lone surrogates, NUL and
// control characters included.
//
// Not thread-safe: use one store from one thread (the game uses it from the main thread).
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace engine {

enum class PrefKind { Int, Float, String };

struct PrefEntry {
  std::string key;
  PrefKind kind;
  bool operator==(const PrefEntry&) const = default;
};

struct PrefStoreOptions {
  // How long a read or save waits for another connection's lock before it gives up.
  std::chrono::milliseconds busyTimeout{2000};
};

class PrefStore {
 public:
  using Value = std::variant<int32_t, float, std::u16string>;
  // The new value of a key from its value in the file (null when absent there); nullopt leaves it.
  using Updater = std::function<std::optional<Value>(const Value* stored)>;

  // Never fails. Only a file SQLite finds damaged (not a database, a failed integrity check) or
  // another program's database is moved aside to "<path>.corrupt-<unix time>" (deleted if that fails)
  // and a fresh store started. A sound file that cannot be written (read-only, a full disk, a table
  // layout this code does not write) is read and kept read-only: Save() then reports failure. A
  // file that cannot be read at all (locked past the busy time-out) is left alone and the store
  // lives in memory. Every such case logs an error naming the file. Parent folders are created.
  static std::unique_ptr<PrefStore> Open(const std::string& path, const PrefStoreOptions& options = {});
  // Reads an existing store without ever writing, creating or moving anything; null with `error`
  // set when the file cannot be read (missing, a folder, damaged, locked).
  static std::unique_ptr<PrefStore> OpenReadOnly(const std::string& path, std::string& error,
                                                 const PrefStoreOptions& options = {});
  // A store that never touches disk.
  static std::unique_ptr<PrefStore> OpenInMemory();

  // Closes the file without saving: unsaved changes are dropped.
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  void SetInt(std::string_view key, int32_t value);
  int32_t GetInt(std::string_view key, int32_t def = 0) const;
  void SetFloat(std::string_view key, float value);
  float GetFloat(std::string_view key, float def = 0.0f) const;
  void SetString(std::string_view key, std::u16string value);
  std::u16string GetString(std::string_view key, const std::u16string& def = u"") const;
  // UTF-8 conveniences: ill-formed UTF-8 is stored with U+FFFD substitutes (and a warning);
  // unpaired surrogates read back as U+FFFD.
  void SetStringUtf8(std::string_view key, std::string_view value);
  std::string GetStringUtf8(std::string_view key, std::string_view def = "") const;

  bool HasKey(std::string_view key) const;
  std::optional<PrefKind> KindOf(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Sorted by key (byte order).
  std::vector<PrefEntry> Keys() const;

  // Writes every change since the last save in one transaction. Returns false (logged) when
  // nothing could be written; the changes then stay pending for the next Save().
  bool Save();
  // Read-modify-write of one key inside one write transaction: `update` sees the value the file
  // holds now (another process may have changed it since the store was opened) and its result is
  // saved at once, so concurrent updates are never lost; a pending change of the key is superseded,
  // other pending changes stay pending. A store
  // without a writable file applies `update` to its own value and reports failure like Save().
  bool Update(std::string_view key, const Updater& update);
  bool HasUnsavedChanges() const { return clearAll_ || !dirty_.empty(); }

  // The database file, or empty when the store lives in memory.
  const std::string& Path() const { return path_; }
  bool InMemory() const { return db_ == nullptr; }
  // True when saves can reach a file.
  bool Writable() const { return db_ != nullptr && readOnlyReason_.empty(); }
  // Why saves are refused although the file was read; empty when the store can be saved.
  const std::string& ReadOnlyReason() const { return readOnlyReason_; }
  // Stored keys whose rows could not be read at open (logged then); they stay in the file untouched
  // unless set, deleted or DeleteAll() is saved.
  const std::vector<std::string>& UnreadableKeys() const { return unreadable_; }

 private:
  PrefStore() = default;
  void Set(std::string_view key, Value value);
  const Value* Find(std::string_view key) const;
  void FallBackToMemory();

  std::string path_;
  sqlite3* db_ = nullptr;
  std::map<std::string, Value, std::less<>> values_;
  std::set<std::string, std::less<>> dirty_;  // set or deleted since the last save
  bool clearAll_ = false;                     // DeleteAll since the last save
  bool fallback_ = false;                     // in memory because no file could be used
  std::string readOnlyReason_;
  std::vector<std::string> unreadable_;
};

}  // namespace engine
