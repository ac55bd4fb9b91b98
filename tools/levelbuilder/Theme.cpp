/*
 * Turns a theme's JSON text into a filled Theme and finds the mood of a music section in it. Read
 * loads the file and hands its text to Parse, which parses the JSON, has the fields filled through
 * the two Reflect tables, then sets the two values that depend on whether a key is present at all.
 * Each failing step ends the work with none and a reason in error.
 */
#include "tools/levelbuilder/Theme.h"

#include "engine/data/DataDocument.h"
#include "tools/levelbuilder/TextFile.h"

namespace levelbuilder {

using engine::Range;

// These flat names serve the entries of "sections". Theme::Reflect binds nine of the same members
// for the base mood under grouped names, so a range changed here must be changed there too:
// shadowStrength is 0 to 1 in both.
void Mood::Reflect(engine::TypeBuilder<Mood>& t) {
  t.Field("fogColor", &Mood::fogColor)
      .Field("fogStart", &Mood::fogStart, Range(0.0, 10000.0))
      .Field("fogEnd", &Mood::fogEnd, Range(0.0, 10000.0))
      .Field("lightColor", &Mood::lightColor)
      .Field("lightIntensity", &Mood::lightIntensity, Range(0.0, 8.0))
      .Field("lightRotation", &Mood::lightRotation)
      .Field("shadowStrength", &Mood::shadowStrength, Range(0.0, 1.0))
      .Field("cameraRotation", &Mood::cameraRotation)
      .Field("cameraDistance", &Mood::cameraDistance, Range(1.0, 200.0))
      .Field("trackColor", &Mood::trackColor)
      .Field("decorationColor", &Mood::decorationColor)
      .Field("transition", &Mood::transition, Range(0.0, 30.0));
}

// The base mood's transition and its optional track and decoration colours have no key in this
// table, so base keeps their defaults: 2 and empty.
void Theme::Reflect(engine::TypeBuilder<Theme>& t) {
  using G = engine::TypeBuilder<Theme>;
  t.Field("levelKey", &Theme::levelKey, engine::Required())
      .Field("materialPrefix", &Theme::materialPrefix)
      .Field("speed", &Theme::speed, Range(0.1, 20.0))
      .Field("directions", &Theme::directions)
      .Group("track",
             [](G& g) {
               // The width also limits how close turns may come, because TrackLayout::Lay refuses
               // a run shorter than it: at speed 2 the line covers 10 units a second, so a width
               // of 2 needs about 0.2 s between turns.
               g.Field("width", &Theme::trackWidth, Range(1.2, 10.0))
                   .Field("thickness", &Theme::trackThickness, Range(0.1, 20.0))
                   .Field("wallHeight", &Theme::wallHeight, Range(0.5, 20.0))
                   .Field("leadIn", &Theme::leadIn, Range(1.0, 100.0));
             })
      .Group("camera",
             [](G& g) {
               // Two member pointers reach through Theme::base into the Mood, which lets the file
               // group values that the struct keeps flat.
               g.Field("rotation", &Theme::base, &Mood::cameraRotation)
                   .Field("distance", &Theme::base, &Mood::cameraDistance, Range(1.0, 200.0))
                   .Field("fieldOfView", &Theme::fieldOfView, Range(10.0, 120.0))
                   .Field("farClip", &Theme::farClip, Range(10.0, 5000.0));
             })
      .Group("colors",
             [](G& g) {
               g.Field("track", &Theme::trackColor)
                   .Field("trackEmission", &Theme::trackEmission)
                   .Field("wall", &Theme::wallColor)
                   .Field("wallEmission", &Theme::wallEmission)
                   .Field("line", &Theme::lineColor)
                   .Field("diamond", &Theme::diamondColor)
                   .Field("gate", &Theme::gateColor)
                   .Field("crown", &Theme::crownColor)
                   .Field("decoration", &Theme::decorationColor)
                   .Field("decorationEmission", &Theme::decorationEmission)
                   .Field("tapFields", &Theme::tapFieldColors);
             })
      .Group("light",
             [](G& g) {
               g.Field("rotation", &Theme::base, &Mood::lightRotation)
                   .Field("color", &Theme::base, &Mood::lightColor)
                   .Field("intensity", &Theme::base, &Mood::lightIntensity, Range(0.0, 8.0))
                   .Field("shadowStrength", &Theme::base, &Mood::shadowStrength, Range(0.0, 1.0));
             })
      .Group("fog",
             [](G& g) {
               g.Field("color", &Theme::base, &Mood::fogColor)
                   .Field("start", &Theme::base, &Mood::fogStart, Range(0.0, 10000.0))
                   .Field("end", &Theme::base, &Mood::fogEnd, Range(0.0, 10000.0));
             })
      .Field("ambient", &Theme::ambientColor)
      .Group("sky",
             [](G& g) {
               g.Field("top", &Theme::skyTop).Field("horizon", &Theme::skyHorizon).Field("bottom", &Theme::skyBottom);
             })
      .Group("decoration",
             [](G& g) {
               g.Field("style", &Theme::decorationStyle, engine::OneOf({"pillars", "rocks", "asteroids", "none"}))
                   .Field("spacing", &Theme::decorationSpacing, Range(1.0, 1000.0))
                   .Field("distance", &Theme::decorationDistance)
                   .Field("size", &Theme::decorationSize)
                   .Field("height", &Theme::decorationHeight)
                   .Field("seed", &Theme::decorationSeed);
             })
      .Field("below", &Theme::below, engine::OneOf({"water", "void"}))
      .Field("sections", &Theme::sections, engine::EntriesFrom{&Theme::base})
      .Field("sequencer", &Theme::sequencer)
      .Check([](const Theme& theme, engine::ReadContext& ctx) {
        // Parse may copy this key into materialPrefix, so an empty one would leave both empty.
        if (theme.levelKey.empty()) {
          auto scope = ctx.Field("levelKey");
          return ctx.Fail("must not be empty");
        }
        // The default list holds two colours, so only a file that gives an empty list ends here.
        // The path is dotted because the check sees the whole theme, outside the "colors" group.
        if (theme.tapFieldColors.empty()) {
          auto scope = ctx.Field("colors.tapFields");
          return ctx.Fail("must not be empty");
        }
        return true;
      });
}

// The result refers into this theme: it must not outlive the theme or the section's entry.
const Mood& Theme::MoodOf(const std::string& section) const {
  auto it = sections.find(section);
  return it == sections.end() ? base : it->second;
}

std::optional<Theme> Theme::Parse(const std::string& text, const std::string& label, std::string& error) {
  engine::JsonDocument doc;
  if (!engine::JsonDocument::TryParse(text, doc, error)) {
    // TryParse is not given the label, so it is put in front here; DataDocument::Read below
    // receives it as an argument.
    error = label + ": " + error;
    return std::nullopt;
  }
  Theme t;
  if (!engine::DataDocument::Read(doc.Root(), label, t, error)) return std::nullopt;
  // Runs after the read because levelKey must be filled first. Only a missing key takes the
  // fallback: an explicit "" stays empty.
  if (!doc.Root().contains("materialPrefix")) t.materialPrefix = t.levelKey;
  // Presence of the key decides alone and overwrites any earlier value of enabled.
  t.sequencer.enabled = doc.Root().contains("sequencer");
  return t;
}

std::optional<Theme> Theme::Read(const std::string& path, std::string& error) {
  const auto file = TextFile::Read(path, error);
  if (!file) return std::nullopt;
  return Parse(file->text, file->label, error);
}

}  // namespace levelbuilder
