/*
 * Turns a JSON document into a controller whose references between states have been checked by
 * name. Within a layer the states are read first, because the default state and the transitions
 * are tested against them. A malformed document, an unknown name or an unknown keyword gives a
 * logged error and no controller at all, while a clip that fails to load only costs its state the
 * clip. Loading from a file parses the text and then takes the same path.
 */
#include "engine/anim/AnimatorController.h"

#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/data/JsonText.h"

namespace engine {
namespace {
const Logger kLog("Animator");
}

// Linear search; with duplicate names the first state wins and later ones can't be reached by
// name.
int AnimatorLayer::FindState(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

int AnimatorLayer::DefaultStateIndex() const {
  if (states.empty()) return -1;
  int i = defaultState.empty() ? 0 : FindState(defaultState);
  // A default name that matches nothing falls back to the first state. FromJson rejects such a
  // layer, so this serves controllers filled in by other code.
  return i < 0 ? 0 : i;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& doc, std::string_view source,
                                                                 const ClipLoader& loader) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<AnimatorController> {
    kLog.Error("Controller " + std::string(source) + ": " + why);
    return nullptr;
  };
  if (!doc.is_object()) return fail("not a JSON object");
  auto c = std::make_shared<AnimatorController>(doc.value("name", std::string(source)));
  // The at and get calls below throw when a key is missing or has the wrong type; the catch at the
  // end turns that into the same logged failure as the explicit checks.
  try {
    for (const auto& p : doc.value("parameters", nlohmann::json::array())) {
      AnimatorParameter param;
      param.name = p.at("name").get<std::string>();
      std::string type = p.value("type", "bool");
      if (type == "bool")
        param.type = AnimatorParameterType::Bool;
      else if (type == "float")
        param.type = AnimatorParameterType::Float;
      else if (type == "int")
        param.type = AnimatorParameterType::Int;
      else if (type == "trigger")
        param.type = AnimatorParameterType::Trigger;
      else
        return fail("parameter " + param.name + " has unknown type \"" + type + "\"");
      if (p.contains("default")) {
        const auto& d = p["default"];
        // Values of all types are kept as floats, so true becomes 1 and false 0.
        param.defaultValue = d.is_boolean() ? (d.get<bool>() ? 1.0f : 0.0f) : d.get<float>();
      }
      c->parameters.push_back(param);
    }
    const auto& layers = doc.at("layers");
    if (!layers.is_array() || layers.empty()) return fail("\"layers\" must be a non-empty list");
    for (const auto& l : layers) {
      AnimatorLayer layer;
      layer.name = l.value("name", "Base Layer");
      layer.defaultState = l.value("defaultState", "");
      for (const auto& s : l.at("states")) {
        AnimatorState state;
        state.name = s.at("name").get<std::string>();
        state.speed = s.value("speed", 1.0f);
        // A missing or null clip is a valid empty state and logs nothing.
        if (s.contains("clip") && !s["clip"].is_null()) {
          const auto& ref = s["clip"];
          // An object is a clip written in place, named in logs by source and state, such as
          // "door/Open". Otherwise the value must be a path string, and a caller's loader takes
          // precedence over Resources.
          if (ref.is_object()) {
            state.clip = AnimationClip::FromJson(ref, std::string(source) + "/" + state.name);
          } else {
            std::string path = ref.get<std::string>();
            state.clip = loader ? loader(path) : Resources::Load<AnimationClip>(path);
          }
          // The state is kept without its clip, so transitions that name it still pass the checks
          // below.
          if (!state.clip) kLog.Error("Controller " + std::string(source) + ": state " + state.name + " has no clip");
        }
        layer.states.push_back(std::move(state));
      }
      if (!layer.defaultState.empty() && layer.FindState(layer.defaultState) < 0)
        return fail("default state \"" + layer.defaultState + "\" is not a state");
      for (const auto& t : l.value("transitions", nlohmann::json::array())) {
        AnimatorTransition tr;
        tr.from = t.value("from", "");
        // An empty source is the form the Animator tests for. Cleared before the source check
        // below, which would otherwise look for a state of that name.
        if (tr.from == "Any" || tr.from == "any") tr.from.clear();
        tr.to = t.at("to").get<std::string>();
        if (layer.FindState(tr.to) < 0) return fail("transition to unknown state \"" + tr.to + "\"");
        if (!tr.from.empty() && layer.FindState(tr.from) < 0)
          return fail("transition from unknown state \"" + tr.from + "\"");
        // Negative durations become 0, an immediate cut.
        tr.duration = std::max(t.value("duration", 0.0f), 0.0f);
        // Without an exit time, or with null, the transition may fire at any moment its conditions
        // hold.
        if (t.contains("exitTime") && !t["exitTime"].is_null()) {
          tr.hasExitTime = true;
          tr.exitTime = t["exitTime"].get<float>();
        }
        for (const auto& cond : t.value("conditions", nlohmann::json::array())) {
          AnimatorCondition ac;
          ac.parameter = cond.at("parameter").get<std::string>();
          // By default the condition holds for a nonzero value, so a bool or trigger needs only
          // its parameter name.
          std::string mode = cond.value("mode", "true");
          if (mode == "true" || mode == "if")
            ac.mode = AnimatorCondition::Mode::If;
          else if (mode == "false" || mode == "ifNot")
            ac.mode = AnimatorCondition::Mode::IfNot;
          else if (mode == "greater")
            ac.mode = AnimatorCondition::Mode::Greater;
          else if (mode == "less")
            ac.mode = AnimatorCondition::Mode::Less;
          else if (mode == "equals")
            ac.mode = AnimatorCondition::Mode::Equals;
          else if (mode == "notEqual")
            ac.mode = AnimatorCondition::Mode::NotEqual;
          else
            return fail("condition on " + ac.parameter + " has unknown mode \"" + mode + "\"");
          ac.threshold = cond.value("threshold", 0.0f);
          tr.conditions.push_back(ac);
        }
        layer.transitions.push_back(std::move(tr));
      }
      c->layers.push_back(std::move(layer));
    }
  } catch (const nlohmann::json::exception& e) {
    return fail(e.what());
  }
  return c;
}

std::shared_ptr<AnimatorController> AnimatorController::LoadFile(const std::string& file) {
  std::ifstream in(file);
  nlohmann::json doc =
      in ? engine::JsonText::ParseOrDiscarded(std::string(std::istreambuf_iterator<char>(in), {})) : nlohmann::json();
  // An unopened file and text that doesn't parse end in the same message; a document that parses
  // but has bad content is reported by FromJson.
  if (!in || doc.is_discarded()) {
    kLog.Error("Controller " + file + ": can't be read as JSON");
    return nullptr;
  }
  // The file path becomes the controller's name when the document gives none.
  return FromJson(doc, file);
}

}  // namespace engine
