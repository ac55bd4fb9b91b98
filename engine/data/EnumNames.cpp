/*
 * Keeps the name tables of enum types in one process-wide map behind a mutex, and searches a table
 * by name or by value.
 */
#include "engine/data/EnumNames.h"

#include <map>
#include <mutex>

namespace engine {
namespace {
struct EnumState {
  std::mutex mutex;
  std::map<std::type_index, EnumNames::Table> tables;
};
EnumState& S() {
  static EnumState s;
  return s;
}
}  // namespace

void EnumNames::Set(std::type_index type, Table table) {
  std::lock_guard lock(S().mutex);
  S().tables[type] = std::move(table);
}

// The pointer stays good after the lock is released, since map entries do not move when other
// types are added.
const EnumNames::Table* EnumNames::Find(std::type_index type) {
  std::lock_guard lock(S().mutex);
  auto it = S().tables.find(type);
  return it == S().tables.end() ? nullptr : &it->second;
}

std::optional<int64_t> EnumNames::ValueOf(const Table& table, std::string_view name) {
  for (auto& [n, v] : table)
    if (n == name) return v;
  return std::nullopt;
}

// When two names share a value, the first listed is the one written.
const std::string* EnumNames::NameOf(const Table& table, int64_t value) {
  for (auto& [n, v] : table)
    if (v == value) return &n;
  return nullptr;
}

}  // namespace engine
