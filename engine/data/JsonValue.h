#pragma once
// A read-only view of one value of a parsed document (JsonDocument). It has the reading half of
// engine::Json's interface (is_string(), size(), operator[], find(), begin()/end() with key() and
// value(), get<T>(), get_ref<const std::string&>(), dump()), so codecs read it the same way; it
// costs a pointer copy and never allocates. Valid while its document lives.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// Documents keep the key order they were written in.
using Json = nlohmann::ordered_json;

namespace detail {
// One value in a document's node array. The members of an array or object sit next to each
// other, after their container.
struct JsonNode {
  Json::value_t type = Json::value_t::discarded;
  static constexpr uint32_t kNoKey = 0xFFFFFFFFu;
  uint32_t key = kNoKey;  // in an object: the member's name (index into the document's texts)
  uint32_t count = 0;     // arrays and objects: number of members
  union {
    bool boolean;
    int64_t integer;
    uint64_t unsignedInteger;
    double number;
    uint64_t first;  // arrays and objects: distance from this node to the first member
    uint64_t text;   // strings: index into the document's texts
  };
  JsonNode() : integer(0) {}
};
}  // namespace detail

class JsonValueIterator;

class JsonValue {
 public:
  using value_t = Json::value_t;

  // A value that is not there (is_discarded()): what a missing key gives.
  JsonValue() : node_(&Absent()), texts_(nullptr) {}
  JsonValue(const detail::JsonNode* node, const std::string* texts) : node_(node), texts_(texts) {}

  using iterator = JsonValueIterator;
  using const_iterator = iterator;

  value_t type() const { return node_->type; }
  bool is_null() const { return type() == value_t::null; }
  bool is_boolean() const { return type() == value_t::boolean; }
  bool is_number() const { return is_number_integer() || is_number_float(); }
  bool is_number_integer() const { return type() == value_t::number_integer || is_number_unsigned(); }
  bool is_number_unsigned() const { return type() == value_t::number_unsigned; }
  bool is_number_float() const { return type() == value_t::number_float; }
  bool is_string() const { return type() == value_t::string; }
  bool is_array() const { return type() == value_t::array; }
  bool is_object() const { return type() == value_t::object; }
  bool is_structured() const { return is_array() || is_object(); }
  bool is_primitive() const { return !is_structured() && !is_discarded(); }
  bool is_discarded() const { return type() == value_t::discarded; }

  // Members of a list or object; 1 for any other value, 0 for null (as engine::Json counts).
  size_t size() const {
    if (is_structured()) return node_->count;
    return is_null() || is_discarded() ? 0 : 1;
  }
  bool empty() const { return size() == 0; }

  // Over the members; a plain value goes by once, null not at all (as with engine::Json).
  iterator begin() const;
  iterator end() const;
  // The n-th member of a list (or object); a missing value when there is none.
  template <class I>
  requires std::is_integral_v<I> JsonValue operator[](I index) const {
    if (!is_structured() || index < 0 || static_cast<uint64_t>(index) >= node_->count) return JsonValue();
    return JsonValue(Members() + index, texts_);
  }
  // The member of an object; a missing value when there is none.
  JsonValue operator[](std::string_view key) const;
  JsonValue operator[](const char* key) const { return (*this)[std::string_view(key)]; }
  iterator find(std::string_view key) const;
  bool contains(std::string_view key) const;

  // Numbers convert between kinds like engine::Json's get<T>(); asking for a kind the value does
  // not hold gives a zero value (callers test the kind first).
  template <class T>
  T get() const {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool>) {
      return is_boolean() && node_->boolean;
    } else if constexpr (std::is_same_v<U, std::string>) {
      return is_string() ? Text(node_->text) : std::string();
    } else if constexpr (std::is_arithmetic_v<U>) {
      switch (type()) {
        case value_t::number_integer:
          return static_cast<U>(node_->integer);
        case value_t::number_unsigned:
          return static_cast<U>(node_->unsignedInteger);
        case value_t::number_float:
          return static_cast<U>(node_->number);
        case value_t::boolean:
          return static_cast<U>(node_->boolean);
        default:
          return U{};
      }
    } else {
      static_assert(std::is_arithmetic_v<U>, "JsonValue::get reads bool, numbers and std::string");
    }
  }
  // get_ref<const std::string&>(): the text of a string (empty for other values).
  template <class R>
  R get_ref() const {
    static_assert(std::is_same_v<R, const std::string&>, "JsonValue::get_ref gives const std::string& only");
    return is_string() ? Text(node_->text) : EmptyText();
  }
  // Same as get_ref, for code that wants a view.
  std::string_view text() const { return get_ref<const std::string&>(); }

  // A copy as engine::Json (for messages and for codecs written against engine::Json).
  Json ToJson() const;
  // Compact text, as engine::Json writes it.
  std::string dump() const { return ToJson().dump(); }

 private:
  friend class JsonValueIterator;
  const detail::JsonNode* Members() const { return node_ + node_->first; }
  const std::string& Text(uint64_t index) const { return texts_[index]; }
  static const detail::JsonNode& Absent();
  static const std::string& EmptyText();

  const detail::JsonNode* node_;
  const std::string* texts_;
};

class JsonValueIterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = JsonValue;
  using difference_type = std::ptrdiff_t;
  using pointer = const JsonValue*;
  using reference = const JsonValue&;

  JsonValueIterator() = default;
  JsonValueIterator(const detail::JsonNode* node, const std::string* texts) : value_(node, texts) {}
  reference operator*() const { return value_; }
  pointer operator->() const { return &value_; }
  JsonValueIterator& operator++() {
    ++value_.node_;
    return *this;
  }
  JsonValueIterator operator++(int) {
    JsonValueIterator old = *this;
    ++*this;
    return old;
  }
  bool operator==(const JsonValueIterator& o) const { return value_.node_ == o.value_.node_; }
  bool operator!=(const JsonValueIterator& o) const { return value_.node_ != o.value_.node_; }
  // The member's name (objects only; empty for list items).
  const std::string& key() const;
  const JsonValue& value() const { return value_; }

 private:
  JsonValue value_;
};

inline JsonValue::iterator JsonValue::begin() const {
  return is_structured() ? iterator(Members(), texts_) : iterator(node_, texts_);
}
inline JsonValue::iterator JsonValue::end() const {
  if (is_structured()) return iterator(Members() + node_->count, texts_);
  return iterator(is_null() || is_discarded() ? node_ : node_ + 1, texts_);
}
inline bool JsonValue::contains(std::string_view key) const {
  return find(key) != end();
}
inline JsonValue JsonValue::operator[](std::string_view key) const {
  iterator it = find(key);
  return it == end() ? JsonValue() : *it;
}

}  // namespace engine
