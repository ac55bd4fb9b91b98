#include "tools/levelbuilder/LevelBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "tools/levelbuilder/LyricsLayer.h"
#include "tools/levelbuilder/SequencerLayer.h"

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
  int rig, holder, camera, light, line, tapFields, sequencer, volume;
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
    crown_ = p + "Crown";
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
    PlanSectionChanges();
    PlanSequencer();
    ChooseSpur();
    PlanScenery();
    AddRigAndLight(first);
    AddEnvironment(first);
    AddSequencer();
    AddLine();
    AddFloorsAndWalls();
    AddTapFields();
    AddCrowns();
    AddDiamonds();
    AddPercentages();
    AddSectionChanges();
    AddDecoration();
    AddAccents();
    AddRisers();
    AddEndGate();
    AddBelow();
    for (auto& o : LyricsLayer::SceneObjects(theme_.levelKey, [this] { return doc_.NewId(); }))
      doc_.Add(o.id, o.name, o.parent, std::move(o.transform), std::move(o.components));

    LevelBuilder::Output out;
    out.sceneText = doc_.Text();
    out.placements = placements_;
    if (sequencer_->Enabled()) out.assetFiles = sequencer_->Files();
    out.materials[track_] = MaterialText(theme_.trackColor, theme_.trackEmission);
    out.materials[wall_] = MaterialText(theme_.wallColor, theme_.wallEmission);
    out.materials[line_] = MaterialText(theme_.lineColor, std::nullopt);
    out.materials[diamond_] = MaterialText(theme_.diamondColor, theme_.diamondColor);
    out.materials[gate_] = MaterialText(theme_.gateColor, theme_.gateColor);
    const Rgba& gold = theme_.crownColor;
    out.materials[crown_] = MaterialText(gold, Rgba{gold[0] * 0.4, gold[1] * 0.4, gold[2] * 0.4, 1});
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

  // One section change as the line meets it. Its trigger fires lead_ seconds before the section's
  // music time (the line's box reaches the trigger's), and everything it starts ends by `settled`.
  struct Change {
    size_t index = 0;  // into the beat map's sections
    const Mood* mood = nullptr;
    double start = 0;
    double settled = 0;
  };

  void PlanSectionChanges() {
    lead_ = 1 / layout_.LineSpeed();
    for (size_t i = 1; i < beats_.sections.size(); ++i) {
      const auto& section = beats_.sections[i];
      if (section.start >= layout_.EndTime()) break;
      Change c;
      c.index = i;
      c.mood = &theme_.MoodOf(section.name);
      c.start = section.start;
      // The accents' scale-in runs on the music's clock, from the section's time itself.
      c.settled = section.start + c.mood->transition;
      changes_.push_back(c);
    }
  }

  void PlanSequencer() {
    std::vector<SequencerLayer::Stretch> stretches = {{0, 0, beats_.sections.front().name}};
    for (const Change& c : changes_) stretches.push_back({c.start, c.mood->transition, beats_.sections[c.index].name});
    const double end = std::max(layout_.EndTime() + LevelBuilder::WinWaitTime, beats_.musicLength);
    sequencer_.emplace(theme_, std::move(stretches), end);
    if (!sequencer_->Enabled()) return;
    ids_.sequencer = doc_.NewId();
    ids_.volume = doc_.NewId();
  }

  // The line plays the sequencer from its start and the crowns take and restore its time.
  void AddSequencer() {
    if (!sequencer_->Enabled()) return;
    doc_.Add(ids_.volume, "Post-processing", 0, Json(), Json::array({sequencer_->VolumeComponent()}));
    doc_.Add(ids_.sequencer, "Sequencer", 0, Json(), Json::array({sequencer_->DirectorComponent(ids_.volume)}));
  }

  // A crown taken while a change is still under way would freeze it half done: revival stops
  // every tween, and the trigger that started it lies behind the crown.
  bool Settled(double time) const {
    const double margin = 0.5;
    for (const Change& c : changes_)
      if (time > c.start - lead_ - margin && time < c.settled + lead_ + margin) return false;
    return true;
  }

  // A material's colour once every colour change that has begun by `time` has run its course
  // (`time` is never inside one, see Settled). Of overlapping changes the one that ends last wins.
  Rgba ColourAt(std::optional<Rgba> Mood::*colour, const Rgba& original, double time) const {
    Rgba result = original;
    double bestEnd = -1e300;
    for (const Change& c : changes_) {
      if (!(c.mood->*colour)) continue;
      const double end = c.start + c.mood->transition;
      if (end > time || end < bestEnd) continue;
      bestEnd = end;
      result = *(c.mood->*colour);
    }
    return result;
  }

  // The camera holder's angle once every camera change that has begun by `time` has run its
  // course (`time` is never inside one, see Settled).
  Vec3 CameraAt(double time) const {
    Vec3 result = theme_.MoodOf(beats_.sections.front().name).cameraRotation;
    for (const Change& c : changes_)
      if (c.start - lead_ <= time) result = c.mood->cameraRotation;
    return result;
  }

  // The floor's extent along a run: the first reaches back behind the start, the last on past the gate.
  std::pair<Point2, Point2> FloorSpan(size_t i) const {
    const auto& segs = layout_.Segments();
    const auto& s = segs[i];
    const double back = i == 0 ? theme_.leadIn : 0;
    const double ahead = i + 1 == segs.size() ? layout_.LineSpeed() * (LevelBuilder::WinWaitTime + 2) : 0;
    return {Along(s.from, s.heading, -back), Along(s.to, s.heading, ahead)};
  }

  // A dead-end spur straight on past one corner, where only a line that misses the turn goes: it
  // carries the fake diamond, with the corner's wall moved to its end. The corner is the one
  // nearest 60% of the run whose spur keeps a floor's width clear of every other run.
  void ChooseSpur() {
    const auto& segs = layout_.Segments();
    const double w = theme_.trackWidth, h = w / 2;
    spurLength_ = 2 * w + 1;
    std::vector<size_t> corners;
    for (size_t i = 0; i + 1 < segs.size(); ++i) corners.push_back(i);
    const double aim = layout_.EndTime() * 0.6;
    std::stable_sort(corners.begin(), corners.end(), [&](size_t a, size_t b) {
      return std::fabs(segs[a].endTime - aim) < std::fabs(segs[b].endTime - aim);
    });
    for (size_t i : corners) {
      const auto& s = segs[i];
      const Point2 from = Along(s.to, s.heading, h);
      const Point2 to = Along(s.to, s.heading, h + spurLength_ + 1);
      bool clear = true;
      for (size_t j = 0; j < segs.size() && clear; ++j) {
        if (j == i || j == i + 1) continue;
        const auto [a, b] = FloorSpan(j);
        clear = SegmentDistance(from, to, a, b) >= w + 0.5;
      }
      if (!clear) continue;
      spur_ = i;
      spurFrom_ = from;
      spurTo_ = to;
      return;
    }
  }

  // Room between `p` and the nearest place a line can be, the spur included.
  double Room(Point2 p) const {
    double d = layout_.DistanceToPath(p);
    if (spur_) d = std::min(d, PointSegmentDistance(p, spurFrom_, spurTo_));
    return d;
  }
  // A piece of `radius` at `p` stays off every floor and out of the line's box.
  bool OffTrack(Point2 p, double radius) const { return Room(p) >= theme_.trackWidth / 2 + radius + 0.75; }

  // Chorus and drop sections light up accents: each run of such sections has its own group, shown
  // while it lasts. Every section change also raises a group of columns out of the depths.
  void PlanScenery() {
    auto accented = [](const std::string& name) { return name == "chorus" || name == "drop"; };
    const auto& sections = beats_.sections;
    for (size_t i = 0; i < sections.size(); ++i) {
      if (sections[i].start >= layout_.EndTime()) break;
      if (!accented(sections[i].name) || (i > 0 && accented(sections[i - 1].name))) continue;
      Span span;
      span.first = i;
      span.last = i;
      while (span.last + 1 < sections.size() && accented(sections[span.last + 1].name)) ++span.last;
      span.group = doc_.NewId();
      spans_.push_back(span);
    }
    for (size_t k = 0; k < changes_.size(); ++k) riserGroups_.push_back(doc_.NewId());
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
                                        {"Tail", Asset("Prefabs/LineTail")},
                                        {"uiPrefab", Asset("Prefabs/LevelUI")},
                                        {"eventPrefab", Asset("Prefabs/EventSystem")}}}));
    if (sequencer_->Enabled()) line["components"].back()["timeline"] = Ref(ids_.sequencer, "Director");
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
      double ahead = i + 1 == segs.size() ? layout_.LineSpeed() * (LevelBuilder::WinWaitTime + 2) : h;
      if (spur_ == i) ahead += spurLength_;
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
      const Point2 at = Along(s.to, s.heading, h + wt / 2 + (spur_ == i ? spurLength_ : 0));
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

  // Where a crown goes near `target`: the middle of the run closest to it, or else the point of
  // that run's middle half nearest its middle where no section change is under way, after `after`.
  double CrownTime(double target, double after) const {
    const auto& segs = layout_.Segments();
    std::vector<size_t> order(segs.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    auto mid = [&](size_t i) { return (segs[i].startTime + segs[i].endTime) / 2; };
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return std::fabs(mid(a) - target) < std::fabs(mid(b) - target); });
    for (size_t i : order) {
      const double m = mid(i), quarter = (segs[i].endTime - segs[i].startTime) / 4;
      std::vector<double> tries = {m};
      const double margin = 0.5;
      for (const Change& c : changes_)
        for (double edge : {c.start - lead_ - margin, c.settled + lead_ + margin}) tries.push_back(edge);
      double best = 0, bestOff = 1e300;
      for (double t : tries) {
        if (t < m - quarter || t > m + quarter || t <= after || !Settled(t)) continue;
        if (std::fabs(t - m) < bestOff) {
          bestOff = std::fabs(t - m);
          best = t;
        }
      }
      if (bestOff < 1e300) return best;
    }
    return mid(layout_.At(target).segment);
  }

  // Three crowns near a quarter, half and three quarters of the run: the line revives there,
  // heading the run's way, with the music at the time it passed. Fog, light and camera are
  // recorded as the line crosses; the materials the section changes tint are listed here, with
  // the colour they have then, so a revival undoes later tints.
  void AddCrowns() {
    const int group = doc_.NewId();
    doc_.Add(group, "Crowns", 0, Json());
    const double w = theme_.trackWidth;
    const char* outline = Luminance(theme_.trackColor) > 0.5 ? "Black" : "White";
    bool tintsTrack = false, tintsDecoration = false;
    for (const Change& c : changes_) {
      tintsTrack = tintsTrack || c.mood->trackColor;
      tintsDecoration = tintsDecoration || c.mood->decorationColor;
    }
    double after = -1;
    for (int k = 1; k <= 3; ++k) {
      const double time = CrownTime(layout_.EndTime() * k / 4, after);
      placements_.crownTimes.push_back(time);
      after = time + 1;
      const TrackLayout::Pose mid = layout_.At(time);
      const int crown = doc_.NewId();
      const int trigger = doc_.NewId();
      const int icon = doc_.NewId();
      Json resumptions = Json::array();
      if (tintsTrack)
        resumptions.push_back(
            {{"material", Asset(track_)}, {"color", Col(ColourAt(&Mood::trackColor, theme_.trackColor, time))}});
      if (tintsDecoration)
        resumptions.push_back({{"material", Asset(decoration_)},
                               {"color", Col(ColourAt(&Mood::decorationColor, theme_.decorationColor, time))}});
      Json checkpoint = {{"type", "Checkpoint"},
                         {"sprite", Ref(icon, "CheckpointSprite")},
                         {"lineForwardResumption", mid.heading == 0 ? "Forward1" : "Forward2"}};
      if (!resumptions.empty() && !sequencer_->DrivesFogAndMaterials()) checkpoint["materialResumptions"] = resumptions;
      if (sequencer_->Enabled()) checkpoint["timeline"] = Ref(ids_.sequencer, "Director");
      // The crown turns while it waits and its first child turns back as fast: the trigger keeps
      // its place across the track, and the icon it carries keeps facing the camera.
      doc_.Add(
          crown, "Crown " + std::to_string(k), group, Pose(mid.at, 0.5, Yaw(mid.heading)),
          Json::array({Json{{"type", "MeshFilter"}, {"mesh", Asset("Meshes/Crown")}}, Renderer(crown_), checkpoint}));
      doc_.Add(trigger, "Trigger", crown, Json(), Json::array({TriggerBox(w, 2, 1), {{"type", "CheckpointTrigger"}}}));
      const Vec3 camera = CameraAt(time);
      doc_.Add(icon, "Icon", trigger,
               Json{{"position", V3(0, kIconHeight, 0)},
                    {"rotation", V3(camera[0], camera[1] - Yaw(mid.heading), camera[2])},
                    {"scale", V3(kIconScale, kIconScale, kIconScale)}},
               Json::array({{{"type", "CheckpointSprite"}, {"outlineColor", outline}}}));
      doc_.Add("Outline", icon, Json(),
               Json::array({{{"type", "SpriteRenderer"}, {"sprite", Asset("Textures/CrownOutline")}}}));
      // Just behind the outline, so the outline is drawn over it.
      doc_.Add("Filled", icon, Json{{"position", V3(0, 0, 0.02)}},
               Json::array({{{"type", "SpriteRenderer"}, {"sprite", Asset("Textures/CrownFilled")}}}));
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

  // On a straight and clear of the crowns (crowns are placed first), so no diamond stands inside one:
  // the nearest such time at least 2.5 units of run from every crown.
  double DiamondTime(double time) const {
    time = OnStraight(time);
    const double gap = 2.5 / layout_.LineSpeed();
    auto clear = [&](double t) {
      for (double crown : placements_.crownTimes)
        if (std::fabs(t - crown) < gap) return false;
      return t > 0 && t < layout_.EndTime() && OnStraight(t) == t;
    };
    if (clear(time)) return time;
    for (double d = 0.05; d < 4; d += 0.05)
      for (double t : {time + d, time - d})
        if (clear(t)) return t;
    return time;
  }

  void AddDiamonds() {
    const int group = doc_.NewId();
    doc_.Add(group, "Diamonds", 0, Json());
    for (int k = 0; k < 10; ++k) {
      const double time = DiamondTime(layout_.EndTime() * (k + 0.5) / 10);
      placements_.diamondTimes.push_back(time);
      const TrackLayout::Pose p = layout_.At(time);
      doc_.Add("Diamond " + std::to_string(k + 1), group, Pose(p.at, 0.5, 0, std::nullopt, 45, 45),
               Json::array({Cube(),
                            Renderer(diamond_, false),
                            TriggerBox(2, 2, 2),
                            {{"type", "Diamond"}, {"AutoSize", false}, {"Size", V3(0.45, 0.45, 0.45)}}}));
    }
    // Looks like the others; it turns into a wall when the level starts.
    if (spur_) {
      const auto& s = layout_.Segments()[*spur_];
      const Point2 at = Along(s.to, s.heading, theme_.trackWidth / 2 + spurLength_ / 2);
      doc_.Add(
          "Fake diamond", group, Pose(at, 0.5, 0, std::nullopt, 45, 45),
          Json::array({Cube(),
                       Renderer(diamond_, false),
                       TriggerBox(2, 2, 2),
                       {{"type", "Diamond"}, {"AutoSize", false}, {"Size", V3(0.45, 0.45, 0.45)}, {"fake", true}}}));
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
    for (size_t k = 0; k < changes_.size(); ++k) {
      const size_t i = changes_[k].index;
      const auto& section = beats_.sections[i];
      const Mood& m = *changes_[k].mood;
      const TrackLayout::Pose p = layout_.At(section.start);
      Json c = Json::array({TriggerBox(theme_.trackWidth + 1, 3, 1)});
      // Where the sequencer plays fog and colours, a trigger's tween would fight it.
      const bool sequenced = sequencer_->DrivesFogAndMaterials();
      if (!sequenced)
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
      if (m.trackColor && !sequenced)
        c.push_back({{"type", "SetMaterialColor"},
                     {"material", Asset(track_)},
                     {"originalColor", Col(theme_.trackColor)},
                     {"newColor", Col(*m.trackColor)},
                     {"duration", R(m.transition)}});
      if (m.decorationColor && !sequenced)
        c.push_back({{"type", "SetMaterialColor"},
                     {"material", Asset(decoration_)},
                     {"originalColor", Col(theme_.decorationColor)},
                     {"newColor", Col(*m.decorationColor)},
                     {"duration", R(m.transition)}});
      // Accent groups come on where their sections begin and go where they end.
      Json flips = Json::array();
      for (const Span& span : spans_)
        if (span.first == i || span.last + 1 == i) flips.push_back(Ref(span.group));
      if (!flips.empty()) c.push_back({{"type", "SetActive"}, {"targets", flips}});
      c.push_back(
          {{"type", "MovingPosMax"},
           {"animatedObject", Ref(riserGroups_[k], "Transform")},
           {"Position", Json::array({{{"Pos", V3(0, 0, 0)}, {"PosTime", R(m.transition)}, {"ease", kOutCubic}}})}});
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
        if (Room(at) < h + size + 0.75) continue;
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

  // Gems floating beside the track of each accented stretch, gate-coloured: hidden until the
  // stretch begins, then they scale in on the music's clock (a revival before that shrinks them).
  void AddAccents() {
    if (spans_.empty()) return;
    const int root = doc_.NewId();
    doc_.Add(root, "Accents", 0, Json());
    Dice dice(theme_.decorationSeed * 7919ull + 3);
    const double h = theme_.trackWidth / 2;
    const auto& sections = beats_.sections;
    const double step = std::max(8.0, theme_.decorationSpacing * 1.6) / layout_.LineSpeed();
    int n = 0;
    for (size_t k = 0; k < spans_.size(); ++k) {
      const Span& span = spans_[k];
      const double from = sections[span.first].start;
      const double to = std::min(sections[span.last].end, layout_.EndTime());
      const double transition = theme_.MoodOf(sections[span.first].name).transition;
      Json& g = doc_.Add(span.group, "Accents " + std::to_string(k + 1), root, Json());
      if (span.first > 0) g["active"] = false;
      double side = 1;
      for (double time = from + 0.5; time < to - 0.5; time += step, side = -side) {
        const TrackLayout::Pose p = layout_.At(time);
        // Whole hundredths, so that a twentieth of it is still exact in the document.
        const double size = std::round(dice.Range(50, 80)) / 100;
        const Point2 at = Aside(p.at, p.heading, side * (h + dice.Range(1.2, 2.5)));
        const double y = dice.Range(1.8, 3.2);
        const double yaw = std::floor(dice.Range(0, 360));
        if (!OffTrack(at, size)) continue;
        const double small = size / 20;
        doc_.Add("Accent " + std::to_string(++n), span.group, Pose(at, y, yaw, Vec3{small, small, small}, 45, 45),
                 Json::array({Cube(),
                              Renderer(gate_, false),
                              {{"type", "ScaleAnimation"},
                               {"WaitingTime", R(from)},
                               {"Duration", R(transition)},
                               {"Ease", kOutBack},
                               {"Scale", V3(size, size, size)}}}));
      }
    }
  }

  // Columns beside the first seconds of each section, sunk out of sight until the line reaches
  // the section: its trigger raises the whole group, and a revival before that sinks it again.
  void AddRisers() {
    if (changes_.empty()) return;
    const int root = doc_.NewId();
    doc_.Add(root, "Risers", 0, Json());
    Dice dice(theme_.decorationSeed * 104729ull + 5);
    const double h = theme_.trackWidth / 2, t = theme_.trackThickness;
    const double step = std::max(5.0, theme_.decorationSpacing) / layout_.LineSpeed();
    int n = 0;
    for (size_t k = 0; k < changes_.size(); ++k) {
      const auto& section = beats_.sections[changes_[k].index];
      const double to = std::min({section.end, section.start + 4.0, layout_.EndTime()});
      doc_.Add(riserGroups_[k], "Risers " + std::to_string(k + 1), root, Json{{"position", V3(0, -kRise, 0)}});
      for (double time = section.start + 0.3; time < to; time += step) {
        const TrackLayout::Pose p = layout_.At(time);
        for (double side : {-1.0, 1.0}) {
          const double size = dice.Range(0.6, 1.2);
          const double height = dice.Range(2.5, 6);
          const Point2 at = Aside(p.at, p.heading, side * (h + dice.Range(1.5, 3.5)));
          if (!OffTrack(at, size)) continue;
          doc_.Add("Riser " + std::to_string(++n), riserGroups_[k],
                   Pose(at, height / 2 - t - 1, Yaw(p.heading), Vec3{size, height, size}),
                   Json::array({Cube(), Renderer(decoration_, false)}));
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
  std::string track_, wall_, line_, diamond_, gate_, crown_, decoration_;

  struct Span {
    size_t first = 0, last = 0;  // sections
    int group = 0;
  };
  static constexpr int kOutCubic = 9;  // engine::Ease values
  static constexpr int kOutBack = 27;
  static constexpr double kRise = 12;         // how deep the risers wait
  static constexpr double kIconHeight = 2.1;  // the crown icon above the crown
  static constexpr double kIconScale = 1.6;   // the icon's 128-pixel pictures, about 2 units wide
  double lead_ = 0;
  std::vector<Change> changes_;
  LevelBuilder::Placements placements_;
  std::optional<size_t> spur_;  // the run whose corner the spur continues
  double spurLength_ = 0;
  Point2 spurFrom_, spurTo_;
  std::vector<Span> spans_;
  std::vector<int> riserGroups_;
  std::optional<SequencerLayer> sequencer_;
};

}  // namespace

LevelBuilder::Placements LevelBuilder::Place(const BeatMapFile& beats, const Theme& theme, const TrackLayout& layout) {
  return Builder(beats, theme, layout).Run().placements;
}

std::optional<LevelBuilder::Output> LevelBuilder::Build(const BeatMapFile& beats, const Theme& theme,
                                                        const std::string& beatsLabel, std::string& error) {
  std::optional<TrackLayout> layout = TrackLayout::Lay(beats, theme, beatsLabel, error);
  if (!layout) return std::nullopt;
  return Builder(beats, theme, *layout).Run();
}

}  // namespace levelbuilder
