/*
 * Reads the project's JSON settings, applies tags, layers and time values to their owners, and
 * keeps the document so other modules can fetch sections by name. Until a load succeeds, the kept
 * document is an empty object.
 */
#include "engine/core/ProjectSettings.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/TagsAndLayers.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
const Logger kLog("ProjectSettings");
nlohmann::json& Doc() {
  static nlohmann::json doc = nlohmann::json::object();
  return doc;
}
}  // namespace

void ProjectSettings::Load() {
  auto file = Resources::Root() / "ProjectSettings.json";
  std::ifstream in(file);
  if (!in) {
    kLog.WarningF("{} not found; using built-in defaults", file.string());
    return;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  LoadFromText(ss.str(), file.string());
}

void ProjectSettings::LoadFromText(const std::string& text, const std::string& fileName) {
  // With exceptions turned off, malformed text yields a discarded value, which the next test
  // catches together with valid JSON that is not an object.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    kLog.ErrorF("{} is not a JSON object; using built-in defaults", fileName);
    return;
  }
  try {
    for (auto& t : doc.value("tags", nlohmann::json::array())) Tags::Define(t.get<std::string>());
    // Layer keys are numbers written as strings: "8": "Water" defines layer 8 as Water. A key that
    // stoi cannot read throws and ends the load in the catch below.
    if (doc.contains("layers"))
      for (auto& [index, name] : doc["layers"].items()) LayerMask::Define(std::stoi(index), name.get<std::string>());
    if (doc.contains("time")) {
      auto& t = doc["time"];
      if (t.contains("fixedTimestep")) Time::SetFixedDeltaTime(t["fixedTimestep"].get<float>());
      if (t.contains("maximumDeltaTime")) Time::SetMaximumDeltaTime(t["maximumDeltaTime"].get<float>());
    }
  } catch (const std::exception& e) {
    kLog.ErrorF("{}: {}", fileName, e.what());
    return;
  }
  // Stored last, so Section keeps serving the previous document when a load fails.
  Doc() = std::move(doc);
}

// The reference points into the kept document, so do not hold it across another load.
const nlohmann::json& ProjectSettings::Section(const std::string& name) {
  static const nlohmann::json empty = nlohmann::json::object();
  auto it = Doc().find(name);
  return it == Doc().end() ? empty : *it;
}

}  // namespace engine
