#pragma once
// A level's look and feel, read from a theme file (see FORMAT.md): colours, camera, light, fog,
// decoration, and a mood for each kind of music section.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/levelbuilder/Rgba.h"
#include "tools/levelbuilder/SequencerTheme.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace levelbuilder {

using Vec3 = std::array<double, 3>;

struct Mood {
  Rgba fogColor{0.5, 0.5, 0.5, 1};
  double fogStart = 20;
  double fogEnd = 120;
  Rgba lightColor{1, 1, 1, 1};
  double lightIntensity = 1;
  Vec3 lightRotation{50, -30, 0};
  double shadowStrength = 0.5;
  Vec3 cameraRotation{45, 45, 0};
  double cameraDistance = 20;
  std::optional<Rgba> trackColor;
  std::optional<Rgba> decorationColor;
  double transition = 2;

  static void Reflect(engine::TypeBuilder<Mood>& t);
};

struct Theme {
  std::string levelKey;
  std::string materialPrefix;
  double speed = 2;
  std::array<double, 2> directions{0, 90};
  double trackWidth = 2;
  double trackThickness = 1;
  double wallHeight = 1.5;
  double leadIn = 4;
  double fieldOfView = 60;
  double farClip = 200;
  Rgba trackColor{0.8, 0.8, 0.8, 1};
  Rgba wallColor{0.3, 0.3, 0.3, 1};
  Rgba lineColor{1, 1, 1, 1};
  Rgba diamondColor{0.4, 0.9, 1, 1};
  Rgba gateColor{1, 1, 1, 1};
  Rgba crownColor{1, 0.81, 0, 1};  // the crown's gold, the colour its icon fills with
  Rgba decorationColor{0.5, 0.5, 0.5, 1};
  std::optional<Rgba> decorationEmission;
  std::optional<Rgba> wallEmission;
  std::optional<Rgba> trackEmission;
  std::vector<Rgba> tapFieldColors{{1, 0.8, 0.25, 1}, {0.35, 0.8, 1, 1}};
  Rgba ambientColor{0.4, 0.4, 0.45, 1};
  Rgba skyTop{0.3, 0.4, 0.6, 1};
  Rgba skyHorizon{0.6, 0.65, 0.7, 1};
  Rgba skyBottom{0.2, 0.2, 0.2, 1};
  std::string decorationStyle = "pillars";  // pillars, rocks, asteroids, none
  double decorationSpacing = 6;
  std::array<double, 2> decorationDistance{3, 10};
  std::array<double, 2> decorationSize{0.5, 1.5};
  std::array<double, 2> decorationHeight{2, 8};
  unsigned decorationSeed = 1;
  std::string below = "water";  // water or void: what a fall off the track ends in
  Mood base;
  std::map<std::string, Mood> sections;
  SequencerTheme sequencer;

  // The mood of a section kind: its own entry, else the base mood.
  const Mood& MoodOf(const std::string& section) const;

  // The theme file's shape (FORMAT.md): the base mood's parts sit in "camera", "light" and "fog".
  static void Reflect(engine::TypeBuilder<Theme>& t);
  static std::optional<Theme> Parse(const std::string& text, const std::string& label, std::string& error);
  static std::optional<Theme> Read(const std::string& path, std::string& error);
};

}  // namespace levelbuilder
