/*
 * Turns each document into a list of problem lines, empty when nothing was found. CheckTree
 * gathers the files and the level speeds and hands each text to CheckDocument, which first lets
 * the engine's reader parse it and load its assets, and goes on to the crown and path checks only
 * if that succeeds. Those two parse the text again as plain JSON and wrap it in a Scene, which
 * indexes objects by id and works out world placement on demand. They read many fields without
 * testing them, so they rely on the engine's reader having accepted the document.
 */
#include "tools/levelbuilder/SceneCheck.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/GameSetup.h"
#include "engine/core/Log.h"
#include "engine/data/JsonText.h"
#include "engine/data/SceneDocument.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "gameplay/checkpoints/CheckpointTypes.h"

namespace levelbuilder {
namespace {

using engine::Matrix4x4;
using engine::Vector3;
using nlohmann::json;

std::string ReadFile(const std::filesystem::path& p, bool& ok) {
  std::ifstream in(p, std::ios::binary);
  ok = static_cast<bool>(in);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The game's reader words the refusal of a bad text; the extra checks just have nothing to look at.
json ParseOrDiscarded(const std::string& text) {
  json doc;
  std::string why;
  if (!engine::JsonText::Parse(text, doc, why)) return json(json::value_t::discarded);
  return doc;
}

std::string Num(double v) {
  std::ostringstream s;
  s.precision(4);
  s << std::fixed << v;
  // For a finite number the stripping stops at the point at the latest: 2.5000 becomes 2.5, and
  // 3.0000 becomes 3. and then 3. A tiny negative such as -0.00001 ends as -0 and is shown as 0.
  std::string t = s.str();
  while (t.back() == '0') t.pop_back();
  if (t.back() == '.') t.pop_back();
  return t == "-0" ? "0" : t;
}

// Falls back when the value is missing, null or not an array of three; callers pass a null default
// through value() to get there. The three entries must be numbers, as get throws on other kinds.
Vector3 V3(const json& j, Vector3 fallback) {
  if (!j.is_array() || j.size() != 3) return fallback;
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

// The objects of a readable document with their world placement.
struct Scene {
  struct Object {
    // Points into the parsed document, which must outlive the Scene and stay unchanged while it is
    // in use.
    const json* j = nullptr;
    std::string name;
    std::string tag;
    int layer = 0;
    int parent = -1;
    Matrix4x4 world = Matrix4x4::Identity();
    bool worldDone = false;
  };
  std::vector<Object> objects;
  std::map<int64_t, size_t> byId;

  // Two passes: ids are indexed first, so that a child may name a parent that comes later in the
  // list. A layer given as text counts as 8 for LineBody and 0 otherwise, and parent stays -1 for
  // a root.
  explicit Scene(const json& doc) {
    for (const json& o : doc["objects"]) {
      Object obj;
      obj.j = &o;
      obj.name = o.value("name", "GameObject");
      obj.tag = o.value("tag", "Untagged");
      if (o.contains("layer"))
        obj.layer = o["layer"].is_number() ? o["layer"].get<int>() : (o["layer"] == "LineBody" ? 8 : 0);
      byId[o["id"].get<int64_t>()] = objects.size();
      objects.push_back(obj);
    }
    for (Object& obj : objects)
      if (obj.j->contains("parent") && (*obj.j)["parent"].is_number())
        obj.parent = static_cast<int>(byId[(*obj.j)["parent"].get<int64_t>()]);
  }
  // Recurses up the parent chain and keeps the result, so each object is worked out once. The
  // returned reference points into objects, which must not grow while it is held. Rotation may be
  // three Euler angles or an x, y, z, w object.
  const Matrix4x4& World(size_t i) {
    Object& o = objects[i];
    if (o.worldDone) return o.world;
    o.worldDone = true;  // parent chains are known not to loop
    const json t = o.j->value("transform", json::object());
    Vector3 p = V3(t.value("position", json()), {0, 0, 0});
    Vector3 s = V3(t.value("scale", json()), {1, 1, 1});
    engine::Quaternion q = engine::Quaternion::Identity();
    if (t.contains("rotation")) {
      const json& r = t["rotation"];
      if (r.is_array() && r.size() == 3)
        q = engine::Quaternion::Euler(r[0].get<float>(), r[1].get<float>(), r[2].get<float>());
      else if (r.is_object())
        q = engine::Quaternion(r.value("x", 0.0f), r.value("y", 0.0f), r.value("z", 0.0f), r.value("w", 1.0f));
    }
    Matrix4x4 local = Matrix4x4::TRS(p, q, s);
    o.world = o.parent >= 0 ? World(static_cast<size_t>(o.parent)) * local : local;
    return o.world;
  }
  // Pointers into the document itself: value() would hand out copies.
  static const json& Components(const json& object) {
    static const json none = json::array();
    auto it = object.find("components");
    return it != object.end() && it->is_array() ? *it : none;
  }
  // index counts only components of the asked type, since the decrement runs after the type has
  // matched: index 1 gives the second one. Null when there are too few.
  const json* Component(size_t i, const std::string& type, size_t index = 0) const {
    for (const json& c : Components(*objects[i].j))
      if (c.is_object() && c.value("type", "") == type && index-- == 0) return &c;
    return nullptr;
  }
  bool HasType(const std::set<std::string>& types) const {
    for (const Object& o : objects)
      for (const json& c : Components(*o.j))
        if (c.is_object() && types.count(c.value("type", ""))) return true;
    return false;
  }
};

// Solid boxes of the document, as world matrices of their unit boxes.
struct Solid {
  // The inverse of the box's world matrix: it carries a world point into the space where the box
  // spans -0.5 to 0.5 on each axis, so turned and scaled boxes need no case of their own.
  Matrix4x4 toLocal;
  bool wall = false;
  std::string name;
};

bool Inside(const Solid& s, Vector3 p) {
  Vector3 l = s.toLocal.MultiplyPoint3x4(p);
  // The slack lets a point exactly on a face count as inside despite rounding. It is in the box's
  // own units, so on a side 10 long it comes to 0.01.
  const float e = 0.5f + 1e-3f;
  return std::fabs(l.x) <= e && std::fabs(l.y) <= e && std::fabs(l.z) <= e;
}

}  // namespace

void SceneCheck::RegisterGameTypes() {
  // The static's initialiser runs on the first call only, so CheckDocument can call this for each
  // document.
  static bool done = [] {
    app::SetupOptions o;
    o.headless = true;
    o.renderer = app::RendererKind::Null;
    engine::Log::SetConsoleEnabled(false);
    app::GameSetup::Install(o);
    // Harmless when the game's set-up registers the crowns itself.
    Veltor::RegisterCheckpointTypes();
    engine::Log::SetConsoleEnabled(true);
    return true;
  }();
  (void)done;
}

std::vector<std::string> SceneCheck::CheckDocument(const std::string& text, const std::string& label, bool isTemplate,
                                                   std::optional<double> levelSpeed) {
  RegisterGameTypes();
  std::vector<std::string> problems;
  {
    // Catches what the reader logs, so its error lines become the problems. An error logged by a
    // document that still loads is reported too, and the checks below then go on.
    engine::LogCapture capture;
    auto doc = engine::SceneDocument::Parse(
        text, label, isTemplate ? engine::SceneDocument::Kind::Template : engine::SceneDocument::Kind::Scene);
    const bool ok = doc && doc->LoadAssets();
    for (const auto& line : capture.Lines())
      if (line.level >= engine::LogLevel::Error) problems.push_back(line.text);
    if (!ok) {
      if (problems.empty()) problems.push_back(label + ": refused");
      return problems;
    }
  }
  if (!isTemplate) {
    for (std::string& p : CheckCrowns(text, label)) problems.push_back(std::move(p));
    for (std::string& p : CheckTurns(text, label, levelSpeed)) problems.push_back(std::move(p));
  }
  return problems;
}

std::vector<std::string> SceneCheck::CheckCrowns(const std::string& text, const std::string& label) {
  json doc = ParseOrDiscarded(text);
  if (doc.is_discarded() || !doc.contains("objects") || !doc["objects"].is_array()) return {};
  Scene scene(doc);
  std::vector<std::string> names;
  for (size_t i = 0; i < scene.objects.size(); ++i)
    if (scene.Component(i, "Checkpoint")) names.push_back(scene.objects[i].name);
  if (names.size() <= 3) return {};
  // The line has three crown slots: a fourth crown would take no snapshot.
  std::string extra;
  for (size_t i = 3; i < names.size(); ++i) extra += (i > 3 ? ", \"" : "\"") + names[i] + "\"";
  return {label + ": " + std::to_string(names.size()) +
          " crowns, but a level holds at most 3 (beyond the third: " + extra + ")"};
}

// Follows the line leg by leg from its start to each tap field, switching between its two
// directions at each. A leg must aim at the field, stay clear of walls and fake diamonds, have
// floor under it and, when the speed is known, arrive at the field's tapTime. Without a MainLine
// there is nothing to report.
std::vector<std::string> SceneCheck::CheckTurns(const std::string& text, const std::string& label,
                                                std::optional<double> levelSpeed) {
  std::vector<std::string> problems;
  json doc = ParseOrDiscarded(text);
  if (doc.is_discarded()) return problems;
  Scene scene(doc);

  size_t lineIndex = SIZE_MAX;
  for (size_t i = 0; i < scene.objects.size(); ++i)
    if (scene.Component(i, "MainLine")) lineIndex = i;
  if (lineIndex == SIZE_MAX) return problems;
  const json& mainLine = *scene.Component(lineIndex, "MainLine");
  const float yaw1 = V3(mainLine.value("direction1", json()), {0, 0, 0}).y;
  const float yaw2 = V3(mainLine.value("direction2", json()), {0, 0, 0}).y;

  // Where the line stands, its floors and the walls in its way.
  std::vector<Solid> solids;
  for (size_t i = 0; i < scene.objects.size(); ++i) {
    // The line's own object and layer 8, the LineBody layer, are left out so that the line is not
    // its own obstacle; triggers and objects with a Rigidbody count neither as floor nor as wall.
    if (i == lineIndex || scene.objects[i].layer == 8) continue;
    const json* box = scene.Component(i, "BoxCollider");
    if (!box || box->value("isTrigger", false) || scene.Component(i, "Rigidbody")) continue;
    const Vector3 size = V3(box->value("size", json()), {1, 1, 1});
    const Vector3 centre = V3(box->value("center", json()), {0, 0, 0});
    Matrix4x4 m = scene.World(i) * Matrix4x4::TRS(centre, engine::Quaternion::Identity(), size);
    solids.push_back({m.Inverse(), scene.objects[i].tag == "Wall", scene.objects[i].name});
  }

  // Fake diamonds turn solid when the level starts: any the line's box would touch kills it.
  struct Trap {
    Vector3 centre;
    float reach = 0;
    std::string name;
  };
  std::vector<Trap> traps;
  for (size_t i = 0; i < scene.objects.size(); ++i) {
    const json* diamond = scene.Component(i, "Diamond");
    if (!diamond || !diamond->value("fake", false)) continue;
    const json* box = scene.Component(i, "BoxCollider");
    const Vector3 size = box ? V3(box->value("size", json()), {1, 1, 1}) : Vector3{1, 1, 1};
    const Vector3 scale =
        diamond->value("AutoSize", true) ? Vector3{1, 1, 1} : V3(diamond->value("Size", json()), {1, 1, 1});
    // A box of 1 by 1 by 1 has a diagonal of about 1.732, so its reach is about 0.866 + 0.5 =
    // 1.366 units.
    const Vector3 extent{size.x * scale.x, size.y * scale.y, size.z * scale.z};
    // Half the box's diagonal, whichever way it spins, plus half the line's width.
    traps.push_back({scene.World(i).MultiplyPoint3x4({0, 0, 0}), extent.Magnitude() / 2 + 0.5f, scene.objects[i].name});
  }

  // Flow triggers move the line off the plain path; its timing is then not the path's length.
  const bool plainFlow = !scene.HasType({"ChangeSpeed", "ChangeSpeedTime", "TeleportTo", "TeleportAdd", "Jump",
                                         "JumpSpace", "ChangeDirection", "TurnBlock", "SetGravity"});

  int fieldNumber = 0;
  for (size_t m = 0; m < scene.objects.size(); ++m) {
    const json* manager = scene.Component(m, "GuidelineManager");
    if (!manager || !manager->contains("guidelineHolder") || !(*manager)["guidelineHolder"].is_object()) continue;
    const size_t holder = scene.byId[(*manager)["guidelineHolder"]["ref"].get<int64_t>()];

    // Each manager's fields are walked afresh from the line's start. The height stays the starting
    // one for the whole walk.
    Vector3 at = scene.World(lineIndex).MultiplyPoint3x4({0, 0, 0});
    float yaw = yaw1;
    double travelled = 0;
    double lastTime = -1e9;
    // The holder's direct children are taken in document order, which therefore has to be the
    // order of the turns; inactive fields are passed over. The first failure ends this walk, since
    // later legs depend on this turn.
    for (size_t f = 0; f < scene.objects.size(); ++f) {
      if (scene.objects[f].parent != static_cast<int>(holder)) continue;
      const json* field = scene.Component(f, "TapField");
      if (!field || !scene.objects[f].j->value("active", true)) continue;
      ++fieldNumber;
      const std::string who = label + ": tap field \"" + scene.objects[f].name + "\" (turn " +
                              std::to_string(fieldNumber) + ") cannot be reached: ";
      const Vector3 target = scene.World(f).MultiplyPoint3x4({0, 0, 0});
      const double r = yaw * 3.14159265358979323846 / 180;
      // Yaw 0 points along +z and yaw 90 along +x. The offset to the field is split along that way
      // and across it: at yaw 90, an offset of 3 in x and 0.05 in z gives ahead 3 and aside 0.05,
      // which is within the 0.1 allowed.
      const double dx = std::sin(r), dz = std::cos(r);
      const double ex = target.x - at.x, ez = target.z - at.z;
      const double ahead = ex * dx + ez * dz;
      const double aside = -ex * dz + ez * dx;
      const double tapTime = field->value("tapTime", 0.0);
      if (std::fabs(aside) > 0.1) {
        problems.push_back(who + "it lies " + Num(std::fabs(aside)) + " units beside the line's way");
        break;
      }
      if (ahead <= 0) {
        problems.push_back(who + "it lies behind the line");
        break;
      }
      if (tapTime <= lastTime) {
        problems.push_back(who + "its tapTime " + Num(tapTime) + " is not after the previous field's");
        break;
      }
      bool stop = false;
      for (double s = 0; s <= ahead && !stop; s += 0.25) {
        const Vector3 p{static_cast<float>(at.x + dx * s), at.y, static_cast<float>(at.z + dz * s)};
        // A little more than half a unit below the line's centre, so a floor whose top lies 0.5
        // below it can hold the point.
        const Vector3 below{p.x, p.y - 0.55f, p.z};
        for (const Trap& trap : traps)
          if (!stop && (p - trap.centre).Magnitude() < trap.reach) {
            problems.push_back(who + "the fake diamond \"" + trap.name + "\" stands in the way at (" + Num(p.x) + ", " +
                               Num(p.z) + ")");
            stop = true;
          }
        if (stop) break;
        bool floor = false;
        for (const Solid& solid : solids) {
          // Walls are ignored for the first 0.6 units of a leg, so the sample at 0.75 is the first
          // to count; a wall touching the turning point would otherwise stop the new leg at once.
          // Floor and fake diamonds are tested from the first sample.
          if (solid.wall && s > 0.6 && Inside(solid, p)) {
            problems.push_back(who + "the wall \"" + solid.name + "\" stands in the way at (" + Num(p.x) + ", " +
                               Num(p.z) + ")");
            stop = true;
            break;
          }
          if (!solid.wall && Inside(solid, below)) floor = true;
        }
        if (!stop && !floor) {
          problems.push_back(who + "there is no floor under the line at (" + Num(p.x) + ", " + Num(p.z) + ")");
          stop = true;
        }
      }
      if (stop) break;
      travelled += ahead;
      if (levelSpeed && plainFlow) {
        // The line covers five times the level speed each second: at speed 2, 20 travelled units
        // take 20 / 10 = 2 s, so a tapTime of 2.01 passes and 2.03 is reported.
        const double arrives = travelled / (*levelSpeed * 5);
        if (std::fabs(arrives - tapTime) > 0.02) {
          problems.push_back(who + "the line gets there at " + Num(arrives) + " s, not at its tapTime " + Num(tapTime) +
                             " s");
          break;
        }
      }
      lastTime = tapTime;
      // The next leg starts from the field itself, so small offsets to the side do not add up from
      // turn to turn.
      at = {target.x, at.y, target.z};
      yaw = std::fabs(yaw - yaw1) < 1e-4f ? yaw2 : yaw1;
    }
  }
  return problems;
}

std::vector<std::string> SceneCheck::CheckTree(const std::filesystem::path& assetsRoot, int* documents) {
  namespace fs = std::filesystem;
  std::map<std::string, double> speeds;
  bool ok = false;
  // A catalogue that is missing or unreadable leaves speeds empty; the path is still checked then,
  // but not the arrival times.
  const std::string catalogue = ReadFile(assetsRoot / "LevelData.json", ok);
  json levels = ok ? ParseOrDiscarded(catalogue) : json();
  if (levels.is_object() && levels.contains("levels") && levels["levels"].is_array())
    for (const json& l : levels["levels"])
      if (l.is_object() && l.value("nameKey", json()).is_string() && l.value("speed", json()).is_number())
        speeds[l["nameKey"].get<std::string>()] = l["speed"].get<double>();

  std::vector<fs::path> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(assetsRoot, fs::directory_options::follow_directory_symlink, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    auto ends = [&](const std::string& s) {
      return name.size() > s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0;
    };
    if (it->is_regular_file() && (ends(".scene.json") || ends(".prefab.json"))) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  std::vector<std::string> problems;
  for (const fs::path& file : files) {
    const std::string label = file.lexically_relative(assetsRoot).generic_string();
    const bool isTemplate = label.size() > 12 && label.compare(label.size() - 12, 12, ".prefab.json") == 0;
    bool read = false;
    const std::string text = ReadFile(file, read);
    if (!read) {
      problems.push_back(label + ": cannot read the file");
      continue;
    }
    // Stays empty for templates and for a MainLine whose level key is not in the catalogue, and
    // CheckTurns then skips the timing.
    std::optional<double> speed;
    json j = ParseOrDiscarded(text);
    if (!isTemplate && j.is_object() && j.contains("objects") && j["objects"].is_array())
      for (const json& o : j["objects"])
        for (const json& c : o.value("components", json::array()))
          if (c.value("type", "") == "MainLine" && speeds.count(c.value("currentLevelKey", "")))
            speed = speeds[c.value("currentLevelKey", "")];
    for (std::string& p : CheckDocument(text, label, isTemplate, speed)) problems.push_back(std::move(p));
    if (documents) ++*documents;
  }
  return problems;
}

}  // namespace levelbuilder
