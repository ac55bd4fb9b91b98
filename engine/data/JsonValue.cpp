/*
 * Holds the out-of-line half of the read-only view: shared fallbacks for missing data, key lookup
 * and the copy into engine::Json. A view is a node pointer plus the text table, and names and
 * strings are indexes into that table. ToJson walks the nodes with its own work list, pairing each
 * view with the slot its copy goes to.
 */
#include "engine/data/JsonValue.h"

#include <utility>
#include <vector>

namespace engine {

// A default node has type discarded, so a missing value can point at this one and type() needs no
// null check.
const detail::JsonNode& JsonValue::Absent() {
  static const detail::JsonNode absent;
  return absent;
}

const std::string& JsonValue::EmptyText() {
  static const std::string empty;
  return empty;
}

const std::string& JsonValueIterator::key() const {
  // List items carry kNoKey, which must not be used as an index into texts_.
  uint32_t k = value_.node_->key;
  return k == detail::JsonNode::kNoKey ? JsonValue::EmptyText() : value_.texts_[k];
}

// A linear scan, so the cost grows with the member count. A miss, or a value that is not an
// object, gives end() of this same value.
JsonValue::iterator JsonValue::find(std::string_view key) const {
  if (!is_object()) return end();
  const detail::JsonNode* m = Members();
  for (uint32_t i = 0; i < node_->count; ++i) {
    const std::string& k = texts_[m[i].key];
    // Most keys differ in length or first letter: no call to memcmp for those.
    if (k.size() == key.size() && (key.empty() || (k[0] == key[0] && std::string_view(k) == key)))
      return iterator(m + i, texts_);
  }
  return end();
}

Json JsonValue::ToJson() const {
  // Without recursion: documents may nest deeper than the stack allows.
  Json out;
  std::vector<std::pair<JsonValue, Json*>> work{{*this, &out}};
  while (!work.empty()) {
    auto [v, j] = work.back();
    work.pop_back();
    switch (v.type()) {
      case value_t::array: {
        auto& list = (*j = Json::array()).get_ref<Json::array_t&>();
        // Sized before any address is taken: growing the list later would leave the pointers in
        // `work` dangling.
        list.resize(v.size());
        for (size_t i = 0; i < list.size(); ++i) work.emplace_back(v[i], &list[i]);
        break;
      }
      case value_t::object: {
        // Keys are unique already: the member list is filled directly, without lookups.
        Json::object_t::Container& members = (*j = Json::object()).get_ref<Json::object_t&>();
        members.reserve(v.size());
        // Names go in first with null values, and only the second pass takes addresses, once the
        // list has stopped growing. Slots may then be filled in whatever order `work` yields them.
        for (auto it = v.begin(); it != v.end(); ++it) members.emplace_back(it.key(), nullptr);
        size_t i = 0;
        for (auto it = v.begin(); it != v.end(); ++it, ++i) work.emplace_back(*it, &members[i].second);
        break;
      }
      case value_t::number_integer:
        *j = v.node_->integer;
        break;
      case value_t::number_unsigned:
        *j = v.node_->unsignedInteger;
        break;
      case value_t::number_float:
        *j = v.node_->number;
        break;
      case value_t::string:
        *j = v.Text(v.node_->text);
        break;
      case value_t::boolean:
        *j = v.node_->boolean;
        break;
      case value_t::null:
        *j = nullptr;
        break;
      default:
        *j = Json(value_t::discarded);
        break;
    }
  }
  return out;
}

}  // namespace engine
