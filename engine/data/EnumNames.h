#pragma once
// Optional names for enum values in documents. Without names an enum is read and written as its
// integer; with names it is written by name and read by name or integer.
//   engine::EnumNames::Register<DieReason>({{"FallIntoWater", DieReason::FallIntoWater}, ...});
// Register at start-up, before documents are read.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

class EnumNames {
 public:
  using Table = std::vector<std::pair<std::string, int64_t>>;

  template <class E>
  static void Register(std::initializer_list<std::pair<std::string_view, E>> names) {
    Table t;
    for (auto& [n, v] : names) t.emplace_back(std::string(n), static_cast<int64_t>(v));
    Set(typeid(E), std::move(t));
  }
  // None when the type has no names.
  static const Table* Find(std::type_index type);
  static std::optional<int64_t> ValueOf(const Table& table, std::string_view name);
  static const std::string* NameOf(const Table& table, int64_t value);

 private:
  static void Set(std::type_index type, Table table);
};

}  // namespace engine
