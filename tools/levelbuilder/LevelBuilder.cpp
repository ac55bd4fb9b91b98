#include "tools/levelbuilder/LevelBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace levelbuilder {
namespace {

using Json = nlohmann::ordered_json;

// Positions carry no float noise into the documents, so a rebuild writes the same bytes.
double R(double v) {
  double r = std::round(v * 10000) / 10000;
  return r == 0 ? 0 : r;
}
Json V3(double x, double y, double z) {
  return Json::array({R(x), R(y), R(z)});
}
Json V3(const Vec3& v) {
  return V3(v[0], v[1], v[2]);
}
Json Col(const Rgba& c) {
  return Json::array({R(c[0]), R(c[1]), R(c[2]), R(c[3])});
}
Json Ref(int id, const char* component = nullptr) {
  Json r = {{"ref", id}};
  if (component) r["component"] = component;
  return r;
}
Json Asset(const std::string& path) {
  return Json{{"asset", path}};
}
Json Cube() {
  return Json{{"type", "MeshFilter"}, {"mesh", {{"primitive", "Cube"}}}};
}
Json Mesh(const char* primitive) {
  return Json{{"type", "MeshFilter"}, {"mesh", {{"primitive", primitive}}}};
}
Json Renderer(const std::string& material, bool shadows = true) {
  Json r = {{"type", "MeshRenderer"}, {"sharedMaterials", Json::array({Asset(material)})}};
  if (!shadows) r["castShadows"] = false;
  return r;
}
Json Box() {
  return Json{{"type", "BoxCollider"}};
}
Json TriggerBox(double x, double y, double z) {
  return Json{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", V3(x, y, z)}};
}

// Deterministic on every platform, unlike the standard distributions.
class Dice {
 public:
  explicit Dice(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  double Next() {
    s_ += 0x9E3779B97F4A7C15ull;
    uint64_t z = s_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) / 9007199254740992.0;
  }
  double Range(double lo, double hi) { return lo + (hi - lo) * Next(); }
  double Range(const std::array<double, 2>& r) { return Range(r[0], r[1]); }

 private:
  uint64_t s_;
};

class Document {
 public:
  int NewId() { return next_++; }
  Json& Add(int id, const std::string& name, int parent, Json transform, Json components = Json::array()) {
    Json o;
    o["id"] = id;
    o["name"] = name;
    if (parent > 0) o["parent"] = parent;
    if (!transform.empty()) o["transform"] = std::move(transform);
    o["components"] = std::move(components);
    objects_.push_back(std::move(o));
    return objects_.back();
  }
  Json& Add(const std::string& name, int parent, Json transform, Json components = Json::array()) {
    return Add(NewId(), name, parent, std::move(transform), std::move(components));
  }
  // One object a line: easy to read in a diff, and the same bytes for the same level.
  std::string Text() const {
    std::string out = "{\n  \"format\": 1,\n  \"objects\": [\n";
    for (size_t i = 0; i < objects_.size(); ++i) {
      out += "    " + objects_[i].dump();
      out += i + 1 < objects_.size() ? ",\n" : "\n";
    }
    return out + "  ]\n}\n";
  }

 private:
  int next_ = 1;
  std::vector<Json> objects_;
};

Json Pose(Point2 p, double y, double yaw, std::optional<Vec3> scale = std::nullopt, double pitch = 0, double roll = 0) {
  Json t = {{"position", V3(p.x, y, p.z)}};
  if (yaw != 0 || pitch != 0 || roll != 0) t["rotation"] = V3(pitch, yaw, roll);
  if (scale) t["scale"] = V3(*scale);
  return t;
}

std::string MaterialText(const Rgba& color, const std::optional<Rgba>& emission) {
  Json m = {{"shader", "Standard"}, {"color", Col(color)}};
  if (emission) {
    m["emissionColor"] = Col(*emission);
    m["keywords"] = Json::array({"_EMISSION"});
  }
  return m.dump(1) + "\n";
}

double Luminance(const Rgba& c) {
  return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
}

struct Ids {
  int rig, holder, camera, light, line, tapFields;
};

class Builder {
 public:
  Builder(const BeatMapFile& beats, const Theme& theme, const TrackLayout& layout)
      : beats_(beats), theme_(theme), layout_(layout) {
    const std::string p = "Materials/" + theme.materialPrefix;
    track_ = p + "Track";
    wall_ = p + "Wall";
    line_ = p + "Line";
    diamond_ = p + "Diamond";
    gate_ = p + "Gate";
    decoration_ = p + "Decoration";
  }

  LevelBuilder::Output Run() {
    ids_.rig = doc_.NewId();
    ids_.holder = doc_.NewId();
    ids_.camera = doc_.NewId();
    ids_.light = doc_.NewId();
    ids_.line = doc_.NewId();
    ids_.tapFields = doc_.NewId();
    const Mood& first = theme_.MoodOf(beats_.sections.front().name);
    AddRigAndLight(first);
    AddEnvironment(first);
    AddLine();
    AddFloorsAndWalls();
    AddTapFields();
    AddCrowns();
    AddDiamonds();
    AddPercentages();
    AddSectionChanges();
    AddDecoration();
    AddEndGate();
    AddBelow();

    LevelBuilder::Output out;
    out.sceneText = doc_.Text();
    out.materials[track_] = MaterialText(theme_.trackColor, theme_.trackEmission);
    out.materials[wall_] = MaterialText(theme_.wallColor, theme_.wallEmission);
    out.materials[line_] = MaterialText(theme_.lineColor, std::nullopt);
    out.materials[diamond_] = MaterialText(theme_.diamondColor, theme_.diamondColor);
    out.materials[gate_] = MaterialText(theme_.gateColor, theme_.gateColor);
    out.materials[decoration_] = MaterialText(theme_.decorationColor, theme_.decorationEmission);
    return out;
  }

 private:
  double Yaw(int heading) const { return layout_.Yaw(heading); }
  Point2 Along(Point2 p, int heading, double by) const {
    const Point2 d = layout_.Direction(heading);
    return {p.x + d.x * by, p.z + d.z * by};
  }
  // To the right of the heading.
  Point2 Aside(Point2 p, int heading, double by) const {
    const Point2 d = layout_.Direction(heading);
    return {p.x + d.z * by, p.z - d.x * by};
  }

  void AddRigAndLight(const Mood& m) {
    doc_.Add(ids_.rig, "CameraRig", 0, Pose({0, 0}, 0.5, 0),
             Json::array({{{"type", "CameraController"}, {"target", Ref(ids_.line, "Transform")}}}));
    doc_.Add(ids_.holder, "CameraHolder", ids_.rig, Json{{"rotation", V3(m.cameraRotation)}});
    Json& cam = doc_.Add(ids_.camera, "Main Camera", ids_.holder, Json{{"position", V3(0, 0, -m.cameraDistance)}},
                         Json::array({{{"type", "Camera"},
                                       {"fieldOfView", R(theme_.fieldOfView)},
                                       {"farClipPlane", R(theme_.farClip)},
                                       {"clearFlags", "SolidColor"},
                                       {"backgroundColor", Col(m.fogColor)}},
                                      {{"type", "CameraShake"}}}));
    cam["tag"] = "MainCamera";
    doc_.Add(ids_.light, "Directional Light", 0, Json{{"rotation", V3(m.lightRotation)}},
             Json::array({{{"type", "Light"},
                           {"lightType", "Directional"},
                           {"color", Col(m.lightColor)},
                           {"intensity", R(m.lightIntensity)},
                           {"shadows", "Soft"},
                           {"shadowStrength", R(m.shadowStrength)}}}));
  }

  void AddEnvironment(const Mood& m) {
    doc_.Add("Environment", 0, Json(),
             Json::array({{{"type", "SceneRenderSettings"},
                           {"fog", true},
                           {"fogMode", "Linear"},
                           {"fogColor", Col(m.fogColor)},
                           {"fogStartDistance", R(m.fogStart)},
                           {"fogEndDistance", R(m.fogEnd)},
                           {"ambientMode", "Flat"},
                           {"ambientSkyColor", Col(theme_.ambientColor)},
                           {"skyboxTopColor", Col(theme_.skyTop)},
                           {"skyboxHorizonColor", Col(theme_.skyHorizon)},
                           {"skyboxBottomColor", Col(theme_.skyBottom)},
                           {"sun", Ref(ids_.light)}}}));
  }

  void AddLine() {
    Json& line = doc_.Add(ids_.line, "Line", 0, Json{{"position", V3(0, 0.5, 0)}},
                          Json::array({Cube(),
                                       Renderer(line_),
                                       Box(),
                                       {{"type", "Rigidbody"}, {"constraints", "FreezeRotation"}},
                                       {{"type", "MainLine"},
                                        {"currentLevelKey", theme_.levelKey},
                                        {"playerRigidbody", Ref(ids_.line, "Rigidbody")},
                                        {"playerCollider", Ref(ids_.line, "BoxCollider")},
                                        {"playerMaterial", Asset(line_)},
                                        {"playerColor", Col(theme_.lineColor)},
                                        {"jumpEffect", Asset("Prefabs/LineLanding")},
                                        {"sceneCamera", Ref(ids_.camera, "Camera")},
                                        {"sceneLight", Ref(ids_.light, "Light")},
                                        {"direction1", V3(0, Yaw(0), 0)},
                                        {"direction2", V3(0, Yaw(1), 0)},
                                        {"Remain", Asset("Prefabs/LineRemains")},
                                        {"Tail", Asset("Prefabs/LineTail")}}}));
    line["tag"] = "line";
    line["layer"] = "LineBody";
    // A guideline manager takes taps away when the run starts (its fields may be played by
    // themselves); a player's level gives them back as soon as the line moves.
    doc_.Add(
        "TapsOn", 0, Pose(Along({0, 0}, 0, 1), 0.5, Yaw(0)),
        Json::array({TriggerBox(theme_.trackWidth, 2, 0.5), {{"type", "SetLineAllowClick"}, {"allowClick", true}}}));
  }

  void AddFloorsAndWalls() {
    const int floors = doc_.NewId();
    const int walls = doc_.NewId();
    doc_.Add(floors, "Track", 0, Json());
    const double w = theme_.trackWidth, h = w / 2, t = theme_.trackThickness;
    const auto& segs = layout_.Segments();
    for (size_t i = 0; i < segs.size(); ++i) {
      const auto& s = segs[i];
      const double back = i == 0 ? theme_.leadIn : h;
      const double ahead = i + 1 == segs.size() ? layout_.LineSpeed() * (LevelBuilder::WinWaitTime + 2) : h;
      const double length = std::hypot(s.to.x - s.from.x, s.to.z - s.from.z);
      const Point2 mid = Along(s.from, s.heading, (length + ahead - back) / 2);
      doc_.Add("Floor " + std::to_string(i), floors,
               Pose(mid, -t / 2, Yaw(s.heading), Vec3{w, t, length + back + ahead}),
               Json::array({Cube(), Renderer(track_), Box()}));
    }
    doc_.Add(walls, "Walls", 0, Json());
    const double wt = 1, wh = theme_.wallHeight;
    for (size_t i = 0; i + 1 < segs.size(); ++i) {
      // The outside of the corner: straight on, where a line that misses the turn runs.
      const auto& s = segs[i];
      const Point2 at = Along(s.to, s.heading, h + wt / 2);
      Json& wall =
          doc_.Add("Wall " + std::to_string(i + 1), walls, Pose(at, (wh - t) / 2, Yaw(s.heading), Vec3{w, wh + t, wt}),
                   Json::array({Cube(), Renderer(wall_), Box()}));
      wall["tag"] = "Wall";
    }
  }

  void AddTapFields() {
    Json colours = Json::array();
    for (const Rgba& c : theme_.tapFieldColors) colours.push_back(Col(c));
    doc_.Add("Guidelines", 0, Json(),
             Json::array({{{"type", "GuidelineManager"},
                           {"guidelineHolder", Ref(ids_.tapFields, "Transform")},
                           {"colorPresets", colours}}}));
    doc_.Add(ids_.tapFields, "TapFields", 0, Json());
    const auto& segs = layout_.Segments();
    for (size_t i = 0; i + 1 < segs.size(); ++i) {
      const int field = doc_.NewId();
      const int marker = doc_.NewId();
      const int colour = static_cast<int>(i % theme_.tapFieldColors.size());
      doc_.Add(field, "TapField " + std::to_string(i + 1), ids_.tapFields, Pose(segs[i].to, 0.5, 0, std::nullopt, 90),
               Json::array({{{"type", "TapField"},
                             {"spriteRenderer", Ref(marker, "SpriteRenderer")},
                             {"defaultSprite", Asset("Textures/TapField")},
                             {"tapTime", segs[i].endTime},
                             {"colorIndex", colour}}}));
      doc_.Add(marker, "Marker", field, Json{{"position", V3(0, 0, 0.49)}},
               Json::array({{{"type", "SpriteRenderer"}, {"sprite", Asset("Textures/TapField")}}}));
    }
  }

  // Three crowns spaced along the run, each in the middle of its run: the line revives there,
  // heading the run's way, with the music at the time it passed.
  void AddCrowns() {
    const int group = doc_.NewId();
    doc_.Add(group, "Crowns", 0, Json());
    const double w = theme_.trackWidth;
    const char* outline = Luminance(theme_.trackColor) > 0.5 ? "Black" : "White";
    for (int k = 1; k <= 3; ++k) {
      const TrackLayout::Pose p = layout_.At(layout_.EndTime() * k / 4);
      const auto& s = layout_.Segments()[p.segment];
      const TrackLayout::Pose mid = layout_.At((s.startTime + s.endTime) / 2);
      const int crown = doc_.NewId();
      const int icon = doc_.NewId();
      doc_.Add(crown, "Crown " + std::to_string(k), group, Pose(mid.at, 0.5, Yaw(mid.heading)),
               Json::array({{{"type", "Checkpoint"},
                             {"sprite", Ref(icon, "CheckpointSprite")},
                             {"lineForwardResumption", mid.heading == 0 ? "Forward1" : "Forward2"}}}));
      doc_.Add(icon, "Icon", crown, Json{{"position", V3(0, 1.6, 0)}},
               Json::array({{{"type", "CheckpointSprite"}, {"outlineColor", outline}}}));
      // No crown pictures yet: the icon's sprites stay empty and a small gate-coloured block marks the crown.
      doc_.Add("Outline", icon, Json(), Json::array({{{"type", "SpriteRenderer"}}}));
      doc_.Add("Filled", icon, Json(), Json::array({{{"type", "SpriteRenderer"}}}));
      doc_.Add("Marker", icon, Json{{"rotation", V3(45, 0, 45)}, {"scale", V3(0.5, 0.5, 0.5)}},
               Json::array({Cube(), Renderer(gate_, false)}));
      doc_.Add("Trigger", crown, Json(), Json::array({TriggerBox(w, 2, 1), {{"type", "CheckpointTrigger"}}}));
    }
  }

  // Music times in the middle of a run, away from the corners.
  double OnStraight(double time) const {
    const TrackLayout::Pose p = layout_.At(time);
    const auto& s = layout_.Segments()[p.segment];
    const double margin = 0.2;
    if (time - s.startTime >= margin && s.endTime - time >= margin) return time;
    return (s.startTime + s.endTime) / 2;
  }

  void AddDiamonds() {
    const int group = doc_.NewId();
    doc_.Add(group, "Diamonds", 0, Json());
    for (int k = 0; k < 10; ++k) {
      const double time = OnStraight(layout_.EndTime() * (k + 0.5) / 10);
      const TrackLayout::Pose p = layout_.At(time);
      doc_.Add("Diamond " + std::to_string(k + 1), group, Pose(p.at, 0.5, 0, std::nullopt, 45, 45),
               Json::array({Cube(),
                            Renderer(diamond_, false),
                            TriggerBox(2, 2, 2),
                            {{"type", "Diamond"}, {"AutoSize", false}, {"Size", V3(0.45, 0.45, 0.45)}}}));
    }
  }

  void AddPercentages() {
    const int group = doc_.NewId();
    doc_.Add(group, "Percentages", 0, Json());
    const char* colour = Luminance(theme_.trackColor) > 0.5 ? "Black" : "White";
    for (int k = 1; k <= 9; ++k) {
      const TrackLayout::Pose p = layout_.At(beats_.musicLength * k / 10);
      const std::string tenth = std::to_string(k * 10);
      doc_.Add(tenth + "%", group, Pose(p.at, 0.02, Yaw(p.heading), Vec3{1.5, 1.5, 1.5}, 90),
               Json::array({{{"type", "SpriteRenderer"}, {"sprite", Asset("Textures/" + tenth + "p")}},
                            {{"type", "Percentage"}, {"percent", "p" + tenth}, {"color", colour}}}));
    }
  }

  void AddSectionChanges() {
    const int group = doc_.NewId();
    doc_.Add(group, "Sections", 0, Json());
    for (size_t i = 1; i < beats_.sections.size(); ++i) {
      const auto& section = beats_.sections[i];
      if (section.start >= layout_.EndTime()) break;
      const Mood& m = theme_.MoodOf(section.name);
      const TrackLayout::Pose p = layout_.At(section.start);
      Json c = Json::array({TriggerBox(theme_.trackWidth + 1, 3, 1)});
      c.push_back({{"type", "SetSceneFog"},
                   {"setting",
                    {{"fog", true},
                     {"fogColor", Col(m.fogColor)},
                     {"fogMode", "Linear"},
                     {"fogStartDistance", R(m.fogStart)},
                     {"fogEndDistance", R(m.fogEnd)}}},
                   {"duration", R(m.transition)}});
      c.push_back({{"type", "LightTrigger"},
                   {"Light", Ref(ids_.light, "Light")},
                   {"Rotation", V3(m.lightRotation)},
                   {"Color", Col(m.lightColor)},
                   {"Intensity", R(m.lightIntensity)},
                   {"Strength", R(m.shadowStrength)},
                   {"Time", R(m.transition)}});
      c.push_back({{"type", "CameraControllerTrigger"},
                   {"endPosition", V3(0, 0, 0)},
                   {"endRotation", V3(m.cameraRotation)},
                   {"endDistance", R(m.cameraDistance)},
                   {"duration", R(m.transition)}});
      if (m.trackColor)
        c.push_back({{"type", "SetMaterialColor"},
                     {"material", Asset(track_)},
                     {"originalColor", Col(theme_.trackColor)},
                     {"newColor", Col(*m.trackColor)},
                     {"duration", R(m.transition)}});
      if (m.decorationColor)
        c.push_back({{"type", "SetMaterialColor"},
                     {"material", Asset(decoration_)},
                     {"originalColor", Col(theme_.decorationColor)},
                     {"newColor", Col(*m.decorationColor)},
                     {"duration", R(m.transition)}});
      doc_.Add("Section " + std::to_string(i) + " " + section.name, group, Pose(p.at, 0.5, Yaw(p.heading)), c);
    }
  }

  void AddDecoration() {
    if (theme_.decorationStyle == "none") return;
    const int group = doc_.NewId();
    doc_.Add(group, "Decoration", 0, Json());
    Dice dice(theme_.decorationSeed);
    const double h = theme_.trackWidth / 2;
    int n = 0;
    for (const auto& s : layout_.Segments()) {
      const double length = std::hypot(s.to.x - s.from.x, s.to.z - s.from.z);
      for (double along = dice.Range(0, theme_.decorationSpacing); along < length;
           along += theme_.decorationSpacing * dice.Range(0.6, 1.4)) {
        const double side = dice.Next() < 0.5 ? -1 : 1;
        const double size = dice.Range(theme_.decorationSize);
        const Point2 at =
            Aside(Along(s.from, s.heading, along), s.heading, side * (h + dice.Range(theme_.decorationDistance)));
        const double height = dice.Range(theme_.decorationHeight);
        const double yaw = std::floor(dice.Range(0, 360));
        const double tilt = std::floor(dice.Range(-25, 25));
        const double spin = R(dice.Range(0.2, 1.2));
        const int axis = static_cast<int>(dice.Range(0, 3));
        // Never on the floor nor where the line's box passes.
        if (layout_.DistanceToPath(at) < h + size + 0.75) continue;
        const std::string name = "Decoration " + std::to_string(++n);
        if (theme_.decorationStyle == "pillars") {
          doc_.Add(name, group, Pose(at, height / 2 - theme_.trackThickness - 2, yaw, Vec3{size, height + 2, size}),
                   Json::array({Cube(), Renderer(decoration_, false)}));
        } else if (theme_.decorationStyle == "rocks") {
          doc_.Add(name, group,
                   Pose(at, -theme_.trackThickness - height / 4, yaw, Vec3{size * 1.6, height, size}, tilt, tilt / 2),
                   Json::array({Cube(), Renderer(decoration_, false)}));
        } else {
          static const char* axes[] = {"x", "y", "z"};
          doc_.Add(name, group, Pose(at, height - 4, yaw, Vec3{size, size, size}, tilt, tilt),
                   Json::array({Mesh(axis == 1 ? "Sphere" : "Cube"),
                                Renderer(decoration_, false),
                                {{"type", "SelfRotating"}, {"Speed", spin}, {"RotateShaft", axes[axis]}}}));
        }
      }
    }
  }

  void AddEndGate() {
    const auto& last = layout_.Segments().back();
    const double w = theme_.trackWidth;
    const double lastRun = std::hypot(last.to.x - last.from.x, last.to.z - last.from.z);
    const double open = std::min(layout_.LineSpeed(), lastRun - 1);
    // The gate's own z axis runs across the track, the way its doors slide; its x axis points back.
    const int gate = doc_.NewId();
    doc_.Add(
        gate, "EndGate", 0, Pose(last.to, 0, Yaw(last.heading) + 90),
        Json::array(
            {{{"type", "Ending"}, {"Rate", 20}, {"OpenNeedTime", 0.6}, {"WinWaitTime", LevelBuilder::WinWaitTime}}}));
    for (int side = -1; side <= 1; side += 2) {
      const int door = doc_.NewId();
      doc_.Add(door, side < 0 ? "Ending_Left" : "Ending_Right", gate, Json());
      doc_.Add("Panel", door, Json{{"position", V3(0, 1.5, side * w / 4)}, {"scale", V3(0.3, 3, w / 2)}},
               Json::array({Cube(), Renderer(gate_)}));
      doc_.Add("Post", gate, Json{{"position", V3(0, 2, side * (w / 2 + 0.4))}, {"scale", V3(0.6, 4, 0.6)}},
               Json::array({Cube(), Renderer(gate_)}));
    }
    doc_.Add("OpenTrigger", gate, Json{{"position", V3(open, 0.5, 0)}},
             Json::array({TriggerBox(0.5, 2, w), {{"type", "EndingTrigger"}, {"endType", "Open"}}}));
    doc_.Add("WinTrigger", gate, Json{{"position", V3(0, 0.5, 0)}},
             Json::array({TriggerBox(0.5, 2, w), {{"type", "EndingTrigger"}, {"endType", "Win"}}}));
  }

  // One wide volume under the whole level ends a fall.
  void AddBelow() {
    double minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    for (const auto& s : layout_.Segments())
      for (Point2 p : {s.from, s.to}) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
      }
    const double margin = 60;
    const bool water = theme_.below == "water";
    doc_.Add(water ? "Water" : "Void", 0, Pose({(minX + maxX) / 2, (minZ + maxZ) / 2}, -12, 0),
             Json::array({TriggerBox(maxX - minX + 2 * margin, 4, maxZ - minZ + 2 * margin),
                          {{"type", "DieTrigger"}, {"reason", water ? "FallIntoWater" : "OutOfBorder"}}}));
  }

  const BeatMapFile& beats_;
  const Theme& theme_;
  const TrackLayout& layout_;
  Document doc_;
  Ids ids_{};
  std::string track_, wall_, line_, diamond_, gate_, decoration_;
};

}  // namespace

std::optional<LevelBuilder::Output> LevelBuilder::Build(const BeatMapFile& beats, const Theme& theme,
                                                        const std::string& beatsLabel, std::string& error) {
  std::optional<TrackLayout> layout = TrackLayout::Lay(beats, theme, beatsLabel, error);
  if (!layout) return std::nullopt;
  return Builder(beats, theme, *layout).Run();
}

}  // namespace levelbuilder
