#pragma once
// What every built level must hold beyond its track, read back from its document against the
// layout it was laid on: the fake diamond off the path, crowns holding the tints of their moment,
// the crowns' turning arrangement, and the switched and animated scenery clear of the line.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "tools/levelbuilder/TrackLayout.h"

namespace levelbuilder_test {

using levelbuilder::Point2;
using levelbuilder::TrackLayout;
using nlohmann::json;

inline const json* ComponentIn(const json& object, const std::string& type) {
  for (const json& c : object["components"])
    if (c["type"] == type) return &c;
  return nullptr;
}

class BuiltLevel {
 public:
  BuiltLevel(const json& doc, const TrackLayout& layout, double trackWidth)
      : doc_(doc), layout_(layout), half_(trackWidth / 2) {
    for (const json& o : doc_["objects"]) byId_[o["id"].get<int>()] = &o;
  }

  const json& Object(int id) const { return *byId_.at(id); }
  std::vector<const json*> With(const std::string& type) const {
    std::vector<const json*> out;
    for (const json& o : doc_["objects"])
      if (ComponentIn(o, type)) out.push_back(&o);
    return out;
  }
  // The builder's groups carry no rotation or scale: world position is the sum down the chain
  // (for anything but what hangs below a crown's icon).
  std::vector<double> World(const json& o) const {
    std::vector<double> p{0, 0, 0};
    for (const json* at = &o; at; at = at->contains("parent") ? byId_.at((*at)["parent"].get<int>()) : nullptr)
      if (at->contains("transform") && (*at)["transform"].contains("position"))
        for (int i = 0; i < 3; ++i) p[i] += (*at)["transform"]["position"][i].get<double>();
    return p;
  }
  Point2 Ground(const json& o) const {
    const auto p = World(o);
    return {p[0], p[2]};
  }
  bool Under(const json& o, const std::string& groupName) const {
    for (const json* at = &o; at->contains("parent");) {
      at = byId_.at((*at)["parent"].get<int>());
      if ((*at)["name"] == groupName) return true;
    }
    return false;
  }
  std::vector<const json*> ChildrenOf(const json& parent) const {
    std::vector<const json*> out;
    for (const json& o : doc_["objects"])
      if (o.value("parent", 0) == parent["id"].get<int>()) out.push_back(&o);
    return out;
  }
  // The music time at which the line's centre passes a point of its path.
  std::optional<double> PathTime(Point2 p) const {
    for (const auto& s : layout_.Segments())
      if (levelbuilder::PointSegmentDistance(p, s.from, s.to) < 1e-3)
        return s.startTime + std::hypot(p.x - s.from.x, p.z - s.from.z) / layout_.LineSpeed();
    return std::nullopt;
  }

  // One fake diamond, halfway along a dead-end spur straight on past a corner (floor under it, a
  // wall at the spur's end), far from where the line's box passes. Returns the spur.
  std::pair<Point2, Point2> ExpectFakeDiamondOnASpur() const {
    std::vector<const json*> fakes;
    for (const json* o : With("Diamond"))
      if ((*ComponentIn(*o, "Diamond")).value("fake", false)) fakes.push_back(o);
    EXPECT_EQ(fakes.size(), 1u);
    if (fakes.size() != 1) return {};
    const Point2 at = Ground(*fakes[0]);
    EXPECT_GT(layout_.DistanceToPath(at), half_ + 1.5) << "the fake diamond is where the line passes";
    const auto& segs = layout_.Segments();
    for (size_t i = 0; i + 1 < segs.size(); ++i) {
      const Point2 d = layout_.Direction(segs[i].heading);
      const double ahead = (at.x - segs[i].to.x) * d.x + (at.z - segs[i].to.z) * d.z;
      const double aside = -(at.x - segs[i].to.x) * d.z + (at.z - segs[i].to.z) * d.x;
      if (ahead <= 0 || std::fabs(aside) > 1e-3) continue;
      // The wall straight on beyond it ends the spur.
      std::optional<double> wall;
      for (const json& o : doc_["objects"]) {
        if (o.value("tag", "") != "Wall") continue;
        const Point2 w = Ground(o);
        const double wa = (w.x - segs[i].to.x) * d.x + (w.z - segs[i].to.z) * d.z;
        const double ws = -(w.x - segs[i].to.x) * d.z + (w.z - segs[i].to.z) * d.x;
        if (std::fabs(ws) < 1e-3 && wa > ahead) wall = wa;
      }
      EXPECT_TRUE(wall) << "no wall ends the fake diamond's spur";
      if (!wall) return {};
      EXPECT_NEAR(ahead, *wall / 2, 0.6) << "the fake diamond is not halfway along its spur";
      // A floor box reaches under it.
      bool floor = false;
      for (const json& o : doc_["objects"]) {
        if (o["name"].get<std::string>().rfind("Floor ", 0) != 0) continue;
        const Point2 c = Ground(o);
        const double length = o["transform"]["scale"][2].get<double>();
        const double fa = (at.x - c.x) * d.x + (at.z - c.z) * d.z, fs = -(at.x - c.x) * d.z + (at.z - c.z) * d.x;
        if (std::fabs(fs) < 1e-3 && std::fabs(fa) < length / 2) floor = true;
      }
      EXPECT_TRUE(floor) << "no floor under the fake diamond";
      return {segs[i].to, {segs[i].to.x + d.x * *wall, segs[i].to.z + d.z * *wall}};
    }
    ADD_FAILURE() << "the fake diamond does not lie straight on past a corner";
    return {};
  }

  // No diamond stands in a crown: each keeps 2.5 units of run from every crown.
  void ExpectDiamondsClearOfTheCrowns() const {
    for (const json* d : With("Diamond"))
      for (const json* c : With("Checkpoint")) {
        const Point2 a = Ground(*d), b = Ground(*c);
        EXPECT_GE(std::hypot(a.x - b.x, a.z - b.z), 2.5) << (*d)["name"] << " stands in " << (*c)["name"];
      }
  }

  // Every crown lies on the path outside the time any section change takes (0.5 s either side of
  // the slowest thing its trigger starts), lists every material a section trigger tints, with
  // the colour of the last tint finished by then (or the original), and records fog, light and
  // camera itself.
  void ExpectCrownsHoldTheTints() const {
    struct Tint {
      double ends;
      json colour;
    };
    std::map<std::string, std::vector<Tint>> tints;
    std::map<std::string, json> originals;
    std::vector<std::pair<double, double>> busy;
    for (const json* s : With("CameraControllerTrigger")) {
      const auto t = PathTime(Ground(*s));
      EXPECT_TRUE(t) << (*s)["name"] << " is off the path";
      if (!t) continue;
      double longest = 0;
      for (const json& c : (*s)["components"]) {
        if (c.contains("duration")) longest = std::max(longest, c["duration"].get<double>());
        if (c.contains("Time")) longest = std::max(longest, c["Time"].get<double>());
        if (c["type"] == "MovingPosMax")
          for (const json& step : c["Position"]) longest = std::max(longest, step["PosTime"].get<double>());
        if (c["type"] == "SetMaterialColor") {
          const std::string m = c["material"]["asset"];
          tints[m].push_back({*t + c["duration"].get<double>(), c["newColor"]});
          originals[m] = c["originalColor"];
        }
      }
      busy.push_back({*t - 0.5, *t + longest + 0.5});
    }
    const auto crowns = With("Checkpoint");
    EXPECT_EQ(crowns.size(), 3u);
    for (const json* crown : crowns) {
      const json& c = *ComponentIn(*crown, "Checkpoint");
      for (const char* manual : {"manualFog", "manualLight", "manualCamera", "manualCameraFov"})
        EXPECT_FALSE(c.value(manual, false)) << (*crown)["name"] << ": " << manual;
      const auto t = PathTime(Ground(*crown));
      ASSERT_TRUE(t) << (*crown)["name"] << " is off the path";
      for (const auto& [from, to] : busy)
        EXPECT_FALSE(*t > from && *t < to) << (*crown)["name"] << " at " << *t << " s falls in a section change";
      std::map<std::string, json> listed;
      for (const json& r : c.value("materialResumptions", json::array())) listed[r["material"]["asset"]] = r["color"];
      EXPECT_EQ(listed.size(), tints.size()) << (*crown)["name"];
      for (const auto& [material, list] : tints) {
        json expected = originals[material];
        double latest = -1;
        for (const Tint& tint : list)
          if (tint.ends <= *t && tint.ends >= latest) {
            latest = tint.ends;
            expected = tint.colour;
          }
        EXPECT_EQ(listed[material], expected) << (*crown)["name"] << ": " << material;
      }
    }
  }

  // A crown turns while untaken and its first child turns back: so its one child is its trigger,
  // unturned and as wide as the track, and the icon hangs below that trigger, facing the camera
  // as the holder stands when the line gets there (the last section trigger's angle before it),
  // with the outline drawn over the fill.
  void ExpectCrownsTurnUnderAnIconFacingTheCamera(double trackWidth) const {
    const json* holder = nullptr;
    for (const json& o : doc_["objects"])
      if (o["name"] == "CameraHolder") holder = &o;
    ASSERT_TRUE(holder);
    std::vector<std::pair<double, json>> cameraChanges;
    for (const json* s : With("CameraControllerTrigger"))
      if (const auto t = PathTime(Ground(*s)))
        cameraChanges.push_back({*t, (*ComponentIn(*s, "CameraControllerTrigger"))["endRotation"]});
    auto euler = [](const json& v) {
      return engine::Quaternion::Euler(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    };
    auto rotation = [&](const json& o) {
      return o.contains("transform") && o["transform"].contains("rotation") ? euler(o["transform"]["rotation"])
                                                                            : engine::Quaternion::Identity();
    };
    for (const json* crown : With("Checkpoint")) {
      const std::string name = (*crown)["name"];
      const json* mesh = ComponentIn(*crown, "MeshFilter");
      ASSERT_TRUE(mesh) << name;
      EXPECT_EQ((*mesh)["mesh"], json::parse(R"({"asset": "Meshes/Crown"})")) << name;
      EXPECT_TRUE(ComponentIn(*crown, "MeshRenderer")) << name;
      std::vector<const json*> children = ChildrenOf(*crown);
      ASSERT_EQ(children.size(), 1u) << name << ": anything but the first child would turn with the crown";
      const json& trigger = *children[0];
      ASSERT_TRUE(ComponentIn(trigger, "CheckpointTrigger")) << name;
      const json* box = ComponentIn(trigger, "BoxCollider");
      ASSERT_TRUE(box) << name;
      EXPECT_TRUE(box->value("isTrigger", false)) << name;
      EXPECT_EQ((*box)["size"], json::array({trackWidth, 2.0, 1.0})) << name;
      EXPECT_FALSE(trigger.contains("transform")) << name;

      const json& icon = Object((*ComponentIn(*crown, "Checkpoint"))["sprite"]["ref"].get<int>());
      EXPECT_EQ(icon["parent"], trigger["id"]) << name;
      const auto t = PathTime(Ground(*crown));
      ASSERT_TRUE(t) << name;
      json camera = (*holder)["transform"]["rotation"];
      for (const auto& [time, angle] : cameraChanges)
        if (time < *t) camera = angle;
      const engine::Quaternion world = rotation(*crown) * rotation(trigger) * rotation(icon);
      EXPECT_LT(engine::Quaternion::Angle(world, euler(camera)), 0.05f) << name << " faces away from " << camera;

      std::map<std::string, const json*> sprites;
      for (const json* c : ChildrenOf(icon)) sprites[(*c)["name"]] = c;
      ASSERT_TRUE(sprites.count("Outline") && sprites.count("Filled")) << name;
      for (const auto& [part, picture] :
           {std::pair{"Outline", "Textures/CrownOutline"}, {"Filled", "Textures/CrownFilled"}})
        EXPECT_EQ((*ComponentIn(*sprites[part], "SpriteRenderer"))["sprite"]["asset"], picture) << name;
      auto depth = [](const json& o) {
        return o.contains("transform") && o["transform"].contains("position")
                   ? o["transform"]["position"][2].get<double>()
                   : 0;
      };
      EXPECT_GT(depth(*sprites["Filled"]), depth(*sprites["Outline"]))
          << name << ": the fill is not behind the outline";
    }
  }

  // Accent groups are shown and hidden only by section triggers, starting hidden; each accent
  // scales in from a twentieth of its size at the music time of the section that shows it. Riser
  // groups wait sunk until their section's trigger raises them. Every piece of scenery keeps off
  // the floor and the spur.
  void ExpectSceneryOffThePathAndSwitchedBySections(std::pair<Point2, Point2> spur) const {
    std::map<int, std::vector<std::string>> flips;  // group id -> names of the sections flipping it
    std::map<int, double> shownAt;
    for (const json* s : With("SetActive")) {
      EXPECT_TRUE(ComponentIn(*s, "CameraControllerTrigger")) << (*s)["name"] << " is not a section change";
      for (const json& target : (*ComponentIn(*s, "SetActive"))["targets"]) {
        const int id = target["ref"].get<int>();
        if (!shownAt.count(id)) shownAt[id] = PathTime(Ground(*s)).value_or(-1);
        flips[id].push_back((*s)["name"]);
      }
    }
    int accents = 0, risers = 0;
    for (const json& o : doc_["objects"]) {
      if (!ComponentIn(o, "MeshFilter")) continue;
      const bool accent = Under(o, "Accents"), riser = Under(o, "Risers");
      if (!accent && !riser && !Under(o, "Decoration")) continue;
      std::vector<double> size{1, 1, 1};
      if (o["transform"].contains("scale"))
        for (int i = 0; i < 3; ++i) size[i] = o["transform"]["scale"][i].get<double>();
      if (accent) {
        ++accents;
        const json* grow = ComponentIn(o, "ScaleAnimation");
        ASSERT_TRUE(grow) << o["name"];
        const int group = o["parent"].get<int>();
        EXPECT_FALSE(Object(group).value("active", true)) << Object(group)["name"] << " starts shown";
        ASSERT_TRUE(shownAt.count(group)) << Object(group)["name"] << " is never shown";
        EXPECT_NEAR((*grow)["WaitingTime"].get<double>(), shownAt[group], 1e-3) << o["name"];
        for (int i = 0; i < 3; ++i) {
          EXPECT_NEAR(size[i] * 20, (*grow)["Scale"][i].get<double>(), 1e-3) << o["name"];
          size[i] = (*grow)["Scale"][i].get<double>();
        }
      }
      if (riser) ++risers;
      const double radius = std::hypot(size[0], size[2]) / 2;
      const Point2 at = Ground(o);
      EXPECT_GE(layout_.DistanceToPath(at), half_ + radius) << o["name"] << " stands on the track";
      EXPECT_GE(levelbuilder::PointSegmentDistance(at, spur.first, spur.second), half_ + radius)
          << o["name"] << " stands on the spur";
    }
    EXPECT_GT(accents, 0);
    EXPECT_GT(risers, 0);
    auto accented = [](const std::string& section) {
      return section.find(" chorus") != std::string::npos || section.find(" drop") != std::string::npos;
    };
    for (const auto& [group, sections] : flips) {
      EXPECT_EQ(Object(group).value("active", true), false);
      ASSERT_LE(sections.size(), 2u) << Object(group)["name"];
      EXPECT_TRUE(accented(sections[0])) << Object(group)["name"] << " is shown by " << sections[0];
      if (sections.size() == 2) {
        EXPECT_FALSE(accented(sections[1])) << Object(group)["name"] << " is hidden by " << sections[1];
      }
    }
    for (const json* s : With("MovingPosMax")) {
      const json& rise = *ComponentIn(*s, "MovingPosMax");
      const json& group = Object(rise["animatedObject"]["ref"].get<int>());
      EXPECT_EQ(group["transform"]["position"], json::parse("[0, -12, 0]")) << group["name"];
      ASSERT_EQ(rise["Position"].size(), 1u);
      EXPECT_EQ(rise["Position"][0]["Pos"], json::parse("[0, 0, 0]")) << group["name"];
    }
  }

 private:
  const json& doc_;
  const TrackLayout& layout_;
  double half_;
  std::map<int, const json*> byId_;
};

}  // namespace levelbuilder_test
