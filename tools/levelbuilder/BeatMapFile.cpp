#include "tools/levelbuilder/BeatMapFile.h"

#include <nlohmann/json.hpp>

#include "engine/data/JsonText.h"
#include "tools/levelbuilder/TextFile.h"

namespace levelbuilder {
namespace {

using nlohmann::json;

bool Number(const json& j, const char* key, double& out, std::string& why) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number()) {
    why = std::string("\"") + key + "\": expected a number";
    return false;
  }
  out = it->get<double>();
  return true;
}

}  // namespace

std::optional<BeatMapFile> BeatMapFile::Parse(const std::string& text, const std::string& label, std::string& error) {
  json j;
  if (!engine::JsonText::Parse(text, j, error)) {
    error = label + ": " + error;
    return std::nullopt;
  }
  if (!j.is_object()) {
    error = label + ": not a JSON object";
    return std::nullopt;
  }
  BeatMapFile m;
  std::string why;
  auto fail = [&](const std::string& place) {
    error = label + ": " + place + why;
    return std::nullopt;
  };
  if (auto it = j.find("name"); it != j.end() && it->is_string()) m.name = it->get<std::string>();
  if (!Number(j, "tempo", m.tempo, why) || !Number(j, "beatLength", m.beatLength, why) ||
      !Number(j, "musicLength", m.musicLength, why))
    return fail("");
  if (!j.contains("sections") || !j["sections"].is_array() || j["sections"].empty()) {
    why = "\"sections\": expected a list of at least one section";
    return fail("");
  }
  for (size_t i = 0; i < j["sections"].size(); ++i) {
    const json& s = j["sections"][i];
    Section out;
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
      why = "expected a section with a \"name\"";
      return fail("sections[" + std::to_string(i) + "]: ");
    }
    out.name = s["name"].get<std::string>();
    if (!Number(s, "start", out.start, why) || !Number(s, "end", out.end, why))
      return fail("sections[" + std::to_string(i) + "]: ");
    m.sections.push_back(out);
  }
  if (!j.contains("turns") || !j["turns"].is_array()) {
    why = "\"turns\": expected a list";
    return fail("");
  }
  for (size_t i = 0; i < j["turns"].size(); ++i) {
    const json& t = j["turns"][i];
    Turn out;
    if (!t.is_object() || !Number(t, "time", out.time, why)) return fail("turns[" + std::to_string(i) + "]: ");
    if (t.contains("beat") && t["beat"].is_number()) out.beat = t["beat"].get<double>();
    if (!m.turns.empty() && out.time <= m.turns.back().time) {
      why = "turns must come in time order";
      return fail("turns[" + std::to_string(i) + "]: ");
    }
    m.turns.push_back(out);
  }
  if (!j.contains("beats") || !j["beats"].is_array() || j["beats"].empty()) {
    why = "\"beats\": expected a list of at least one beat";
    return fail("");
  }
  for (size_t i = 0; i < j["beats"].size(); ++i) {
    if (!j["beats"][i].is_number()) {
      why = "expected a number";
      return fail("beats[" + std::to_string(i) + "]: ");
    }
    m.beats.push_back(j["beats"][i].get<double>());
  }
  return m;
}

std::optional<BeatMapFile> BeatMapFile::Read(const std::string& path, std::string& error) {
  const auto file = TextFile::Read(path, error);
  if (!file) return std::nullopt;
  return Parse(file->text, file->label, error);
}

}  // namespace levelbuilder
