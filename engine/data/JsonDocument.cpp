#include "engine/data/JsonDocument.h"

#include <simdjson.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "engine/data/JsonText.h"

namespace engine {

using detail::JsonNode;

namespace {
// Most keys differ in length or first letter: no call to memcmp for those.
bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && (a.empty() || (a[0] == b[0] && a == b));
}
}  // namespace

// Fills the node array without recursion: a container takes one block of nodes for its members
// when it is reached, and each member is filled from the work list later.
struct JsonDocumentBuilder {
  JsonDocument& doc;

  uint32_t AddText(std::string_view s) {
    doc.texts_.emplace_back(s);
    return static_cast<uint32_t>(doc.texts_.size() - 1);
  }
  // The first of `count` fresh nodes for the members of node `at`.
  size_t AddMembers(size_t at, Json::value_t type, size_t count) {
    size_t base = doc.nodes_.size();
    doc.nodes_.resize(base + count);
    JsonNode& n = doc.nodes_[at];
    n.type = type;
    n.count = static_cast<uint32_t>(count);
    n.first = base - at;
    return base;
  }
  void SetInteger(size_t at, int64_t v, bool negative) {
    // engine::Json keeps whole numbers without a sign as unsigned.
    JsonNode& n = doc.nodes_[at];
    if (negative) {
      n.type = Json::value_t::number_integer;
      n.integer = v;
    } else {
      n.type = Json::value_t::number_unsigned;
      n.unsignedInteger = static_cast<uint64_t>(v);
    }
  }

  // False when simdjson refuses the text.
  bool FromText(std::string_view text) {
    std::optional<simdjson::dom::parser> own;
    // A parser's buffers are about 14 times the text: fresh ones for every document cost more
    // than the parse itself (page faults), so one set is kept for the next document, for texts
    // up to 4 MB (a scene of 15,000 objects).
    constexpr size_t kKeptCapacity = 4u << 20;
    static std::mutex keptMutex;
    static simdjson::dom::parser kept;
    static std::string keptText;  // the text with the padding simdjson reads past the end
    std::unique_lock<std::mutex> lock(keptMutex, std::defer_lock);
    simdjson::dom::element root;
    simdjson::error_code error;
    // simdjson's bound counts an empty list or object innermost one level less than a full one, so
    // text at the very bound may be refused here; JsonText then reads it, and refuses what is deeper,
    // with its place.
    constexpr size_t kDepth = JsonText::kMaxDepth;
    auto bounded = [&](simdjson::dom::parser& p) {
      return p.max_depth() == kDepth || p.allocate(std::max<size_t>(text.size(), 4096), kDepth) == simdjson::SUCCESS;
    };
    if (text.size() <= kKeptCapacity && lock.try_lock()) {
      if (!bounded(kept)) return false;
      keptText.resize(text.size() + simdjson::SIMDJSON_PADDING);
      std::copy(text.begin(), text.end(), keptText.begin());
      error = kept.parse(keptText.data(), text.size(), false).get(root);
    } else {
      // Too large to keep, or another thread is reading one.
      own.emplace();
      if (!bounded(*own)) return false;
      error = own->parse(text.data(), text.size(), true).get(root);
    }
    if (error != simdjson::SUCCESS) return false;
    doc.nodes_.clear();
    doc.texts_.clear();
    // About one value per 8 bytes of text, one text per 16 in typical documents.
    doc.nodes_.reserve(text.size() / 8 + 16);
    doc.texts_.reserve(text.size() / 16 + 16);
    doc.nodes_.resize(1);

    struct Work {
      simdjson::dom::element value;
      size_t node;
    };
    std::vector<Work> work{{root, 0}};
    std::vector<std::pair<std::string_view, simdjson::dom::element>> members;
    std::unordered_map<std::string_view, size_t> seen;
    while (!work.empty()) {
      Work w = work.back();
      work.pop_back();
      const simdjson::dom::element& e = w.value;
      switch (e.type()) {
        case simdjson::dom::element_type::ARRAY: {
          const simdjson::dom::array a = e.get_array().value_unsafe();
          size_t base = AddMembers(w.node, Json::value_t::array, a.size());
          size_t i = 0;
          const size_t first = work.size();
          for (simdjson::dom::element child : a) work.push_back({child, base + i++});
          // Taken in document order, so each value's members land right after it.
          std::reverse(work.begin() + static_cast<std::ptrdiff_t>(first), work.end());
          break;
        }
        case simdjson::dom::element_type::OBJECT: {
          // A repeated key keeps its first place and takes the last value, as in engine::Json.
          members.clear();
          seen.clear();
          const simdjson::dom::object o = e.get_object().value_unsafe();
          for (simdjson::dom::key_value_pair kv : o) {
            size_t found = members.size();
            if (members.size() < 16) {
              for (size_t k = 0; k < members.size(); ++k)
                if (SameText(members[k].first, kv.key)) {
                  found = k;
                  break;
                }
            } else {
              if (seen.empty())
                for (size_t k = 0; k < members.size(); ++k) seen.emplace(members[k].first, k);
              auto [it, fresh] = seen.emplace(kv.key, members.size());
              if (!fresh) found = it->second;
            }
            if (found < members.size())
              members[found].second = kv.value;
            else
              members.emplace_back(kv.key, kv.value);
          }
          size_t base = AddMembers(w.node, Json::value_t::object, members.size());
          for (size_t k = 0; k < members.size(); ++k) doc.nodes_[base + k].key = AddText(members[k].first);
          for (size_t k = members.size(); k-- > 0;) work.push_back({members[k].second, base + k});
          break;
        }
        case simdjson::dom::element_type::INT64: {
          const int64_t v = e.get_int64().value_unsafe();
          SetInteger(w.node, v, v < 0);
          break;
        }
        case simdjson::dom::element_type::UINT64:
          doc.nodes_[w.node].type = Json::value_t::number_unsigned;
          doc.nodes_[w.node].unsignedInteger = e.get_uint64().value_unsafe();
          break;
        case simdjson::dom::element_type::DOUBLE:
          doc.nodes_[w.node].type = Json::value_t::number_float;
          doc.nodes_[w.node].number = e.get_double().value_unsafe();
          break;
        case simdjson::dom::element_type::STRING: {
          const std::string_view text = e.get_string().value_unsafe();
          doc.nodes_[w.node].type = Json::value_t::string;
          doc.nodes_[w.node].text = AddText(text);
          break;
        }
        case simdjson::dom::element_type::BOOL:
          doc.nodes_[w.node].type = Json::value_t::boolean;
          doc.nodes_[w.node].boolean = e.get_bool().value_unsafe();
          break;
        case simdjson::dom::element_type::NULL_VALUE:
          doc.nodes_[w.node].type = Json::value_t::null;
          break;
      }
    }
    return true;
  }

  void FromJson(const Json& json) {
    doc.nodes_.assign(1, JsonNode());
    doc.texts_.clear();
    struct Work {
      const Json* value;
      size_t node;
    };
    std::vector<Work> work{{&json, 0}};
    while (!work.empty()) {
      Work w = work.back();
      work.pop_back();
      const Json& j = *w.value;
      switch (j.type()) {
        case Json::value_t::array: {
          size_t base = AddMembers(w.node, Json::value_t::array, j.size());
          for (size_t i = j.size(); i-- > 0;) work.push_back({&j[i], base + i});
          break;
        }
        case Json::value_t::object: {
          size_t base = AddMembers(w.node, Json::value_t::object, j.size());
          size_t k = 0;
          const size_t first = work.size();
          for (auto it = j.begin(); it != j.end(); ++it, ++k) {
            doc.nodes_[base + k].key = AddText(it.key());
            work.push_back({&it.value(), base + k});
          }
          std::reverse(work.begin() + static_cast<std::ptrdiff_t>(first), work.end());
          break;
        }
        case Json::value_t::number_integer:
          doc.nodes_[w.node].type = Json::value_t::number_integer;
          doc.nodes_[w.node].integer = j.get<int64_t>();
          break;
        case Json::value_t::number_unsigned:
          doc.nodes_[w.node].type = Json::value_t::number_unsigned;
          doc.nodes_[w.node].unsignedInteger = j.get<uint64_t>();
          break;
        case Json::value_t::number_float:
          doc.nodes_[w.node].type = Json::value_t::number_float;
          doc.nodes_[w.node].number = j.get<double>();
          break;
        case Json::value_t::string:
          doc.nodes_[w.node].type = Json::value_t::string;
          doc.nodes_[w.node].text = AddText(j.get_ref<const std::string&>());
          break;
        case Json::value_t::boolean:
          doc.nodes_[w.node].type = Json::value_t::boolean;
          doc.nodes_[w.node].boolean = j.get<bool>();
          break;
        case Json::value_t::null:
          doc.nodes_[w.node].type = Json::value_t::null;
          break;
        case Json::value_t::binary:
        case Json::value_t::discarded:
          doc.nodes_[w.node].type = Json::value_t::discarded;
          break;
      }
    }
  }
};

namespace {

// engine::Json reads "-0" as a signed integer; simdjson cannot tell it from "0".
bool HasMinusZero(std::string_view text) {
  for (size_t at = text.find("-0"); at != std::string_view::npos; at = text.find("-0", at + 2)) {
    char next = at + 2 < text.size() ? text[at + 2] : ' ';
    if (next != '.' && next != 'e' && next != 'E') return true;
  }
  return false;
}

}  // namespace

JsonDocument::JsonDocument() : nodes_(1) {
  nodes_[0].type = Json::value_t::null;
}

bool JsonDocument::TryParse(std::string_view text, JsonDocument& out, std::string& error) {
  JsonDocument doc;
  // engine::Json skips a byte order mark at the start; simdjson would refuse it.
  std::string_view body = text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
  if (!HasMinusZero(body) && JsonDocumentBuilder{doc}.FromText(body)) {
    out = std::move(doc);
    return true;
  }
  // Whatever the fast parser refuses goes to engine::Json's parser, which decides and words the
  // refusal; JsonText bounds its depth.
  Json json;
  if (!JsonText::Parse(text, json, error)) return false;
  out = FromJson(json);
  return true;
}

JsonDocument JsonDocument::Parse(std::string_view text) {
  JsonDocument doc;
  std::string error;
  if (!TryParse(text, doc, error)) throw std::invalid_argument(error);
  return doc;
}

JsonDocument JsonDocument::FromJson(const Json& json) {
  JsonDocument doc;
  JsonDocumentBuilder{doc}.FromJson(json);
  return doc;
}

}  // namespace engine
