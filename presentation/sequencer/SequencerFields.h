#pragma once
// A behaviour's parameters by their document names: reads a clip's "behaviour" object over the
// behaviour's defaults. Unknown keys are refused so that a misspelt parameter is never ignored.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "presentation/sequencer/SequencerJson.h"

template <class B>
class SequencerFields {
 public:
  template <class V>
  SequencerFields& Field(std::string name, V B::*member) {
    fields_.push_back({std::move(name), [member](const nlohmann::json& v, B& b, std::string& why) {
                         return SequencerJson::Read(v, b.*member, why);
                       }});
    return *this;
  }

  bool Read(const nlohmann::json& data, B& out, std::string& why) const {
    if (!data.is_object()) {
      why = "the behaviour must be an object, not " + data.dump();
      return false;
    }
    for (auto it = data.begin(); it != data.end(); ++it) {
      const Entry* entry = nullptr;
      for (const Entry& e : fields_)
        if (e.name == it.key()) entry = &e;
      if (!entry) {
        why = "unknown parameter \"" + it.key() + "\"";
        return false;
      }
      std::string what;
      if (!entry->read(it.value(), out, what)) {
        why = "\"" + it.key() + "\": " + what;
        return false;
      }
    }
    return true;
  }

 private:
  struct Entry {
    std::string name;
    std::function<bool(const nlohmann::json&, B&, std::string&)> read;
  };
  std::vector<Entry> fields_;
};
