/*
 * Turns a fixed table of lyrics into a timed TTML document and the scene objects that display it.
 * Phrases are placed by section and bar, so their times follow the beat map passed in, and each
 * phrase becomes one paragraph of two lines with a timed span per character. The document and the
 * scene objects are tied together only by the level key: both look it up in the same table and
 * both use the same resource path. A level without lyrics yields no document and no objects.
 */
#include "tools/levelbuilder/LyricsLayer.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace levelbuilder {
namespace {

// A phrase starts `bar` bars into the beat map's section `section`; characters in [brackets] are
// special units.
struct Phrase {
  // Zero-based index into the beat map's sections; a phrase whose index is past the end is left
  // out of the document.
  int section;
  int bar;
  // Sung over the first two bars of the phrase, with `bottom` over the next two, so phrases need
  // starts at least four bars apart to keep from overlapping.
  const char* top;
  const char* bottom;
};

// Built on the first call and kept for the life of the program, so iterators and references into
// it stay valid.
const std::map<std::string, std::vector<Phrase>>& Words() {
  static const std::map<std::string, std::vector<Phrase>> words = {
      {"Level1",
       {{1, 0, "city lights hum", "a [neon] postcard"},
        {1, 4, "write my name", "on the night"},
        {2, 0, "count it in", "hold the line"},
        {3, 0, "we ride the [glow]", "left then right"},
        {3, 4, "every corner", "turns to [light]"},
        {4, 0, "breathe in", "breathe out"},
        {5, 0, "run run [run]", "never fall"},
        {5, 4, "sparks behind", "the [wire]"},
        {6, 0, "see you", "in the [lights]"}}},
      {"Level2",
       {{1, 0, "under the [water]", "the [current] calls"},
        {1, 4, "slow and deep", "it pulls me down"},
        {2, 0, "hold your breath", "[hush]"},
        {3, 0, "ride the undertow", "never let go"},
        {3, 4, "the tide turns", "and so do [we]"},
        {4, 0, "back to shore", "[home]"}}},
      {"Level3",
       {{1, 0, "one [spark]", "in the dark"},
        {1, 4, "draw a line", "through the [stars]"},
        {1, 8, "faster now", "do not blink"},
        {2, 0, "higher", "[higher]"},
        {3, 0, "starline [rush]", "feel the beat"},
        {3, 4, "turn on time", "every [time]"},
        {4, 0, "catch your breath", "count to four"},
        {6, 0, "one more [run]", "to the end"},
        {6, 8, "light it up", "[shine]"},
        {7, 0, "the stars", "remember you"}}},
  };
  return words;
}

constexpr int kBarsPerLine = 2;
constexpr int kBeatsPerBar = 4;

// Minutes are not carried into hours: 3725000 ms gives 62:05.000.
std::string Clock(long long ms) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02lld:%02lld.%03lld", ms / 60000, ms / 1000 % 60, ms % 1000);
  return buffer;
}

long long Ms(double seconds) {
  return std::llround(seconds * 1000.0);
}

std::string Escaped(char c) {
  switch (c) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    default:
      return std::string(1, c);
  }
}

// One span per displayed character, on eighth notes from `from`; closer together when the line
// would run into the last beat of its two bars, where the segment is already leaving.
std::string Line(const std::string& words, double from, double beat) {
  // The text without brackets, needed only for its length; spaces count, since they get spans too.
  std::string plain;
  for (char c : words)
    if (c != '[' && c != ']') plain += c;
  const double span = kBarsPerLine * kBeatsPerBar * beat - beat;
  // Up to 14 characters fit at half a beat each in the seven beats available. With a beat of 0.5
  // s, the 17 characters of "ride the undertow" share 3.5 s, about 0.206 s each. The floor of 1
  // keeps an empty line from dividing by zero.
  const double step = std::min(beat / 2, span / static_cast<double>(std::max<std::size_t>(plain.size(), 1)));
  std::string out;
  bool special = false;
  int k = 0;
  // Goes byte by byte, so the words must stay ASCII: a multi-byte character would be split across
  // spans.
  for (char c : words) {
    if (c == '[' || c == ']') {
      // Brackets only switch the flag; they take no time slot because `k` does not advance.
      special = c == '[';
      continue;
    }
    // Computed from the line's start rather than by adding up rounded times, so millisecond
    // rounding does not build up.
    const double start = from + step * k++;
    out += "<span begin=\"" + Clock(Ms(start)) + "\" end=\"" + Clock(Ms(start + step)) + "\"" +
           (special ? " amll:special=\"true\"" : "") + ">" + Escaped(c) + "</span>";
  }
  return out;
}

}  // namespace

// SceneObjects points the lyric manager at this same path, so the document has to be stored under
// it.
std::string LyricsLayer::DocumentPath(const std::string& levelKey) {
  return "Lyrics/" + levelKey;
}

std::optional<std::string> LyricsLayer::Document(const std::string& levelKey, const BeatMapFile& beats) {
  const auto it = Words().find(levelKey);
  if (it == Words().end()) return std::nullopt;
  const double beat = beats.beatLength;
  const double bar = kBeatsPerBar * beat;
  std::string out =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<tt xmlns=\"http://www.w3.org/ns/ttml\" xmlns:amll=\"http://www.example.com/ns/amll\">\n"
      "<body>\n<div>\n";
  for (const Phrase& phrase : it->second) {
    if (phrase.section < 0 || static_cast<std::size_t>(phrase.section) >= beats.sections.size()) continue;
    // With a beat of 0.5 s, a section starting at 10 s and bar 4, the phrase starts at 18 s, its
    // bottom line at 22 s, and it is displayed from 17.75 s to 25.75 s.
    const double start = beats.sections[static_cast<std::size_t>(phrase.section)].start + phrase.bar * bar;
    // Shown a beat early, so the segment has faded in when its first character comes; gone a beat
    // before the next phrase begins.
    const double shown = start - beat / 2;
    // Uses the same half-beat offset as `shown`, so a phrase four bars later appears at the very
    // moment this one ends.
    const double gone = start + 2 * kBarsPerLine * bar - beat / 2;
    out += "<p begin=\"" + Clock(Ms(shown)) + "\" end=\"" + Clock(Ms(gone)) + "\">" + Line(phrase.top, start, beat) +
           "<br/>" + Line(phrase.bottom, start + kBarsPerLine * bar, beat) + "</p>\n";
  }
  return out + "</div>\n</body>\n</tt>\n";
}

std::vector<LyricsLayer::SceneObject> LyricsLayer::SceneObjects(const std::string& levelKey,
                                                                const std::function<int()>& newId) {
  // Returns before taking any ids, so a level without lyrics leaves the id sequence untouched.
  if (!Words().count(levelKey)) return {};
  const int canvas = newId();
  // Taken before the manager is built, because the manager refers to the container by id.
  const int container = newId();
  Json manager = {{"type", "LyricManager"},
                  {"lyricFile", {{"asset", DocumentPath(levelKey)}}},
                  {"lyricSegmentTemplate", {{"asset", "Prefabs/LyricSegment"}}},
                  {"lyricContainer", {{"ref", container}, {"component", "RectTransform"}}}};
  // The container carries the canvas's id as its parent. Its anchors with a zero size delta
  // stretch it across the full width, from 4% to 34% of the canvas height.
  return {
      {canvas, "Lyrics", 0, Json::object(),
       Json::array({{{"type", "RectTransform"}},
                    {{"type", "Canvas"}, {"renderMode", "ScreenSpaceOverlay"}, {"sortingOrder", 5}},
                    {{"type", "CanvasScaler"},
                     {"uiScaleMode", "ScaleWithScreenSize"},
                     {"referenceResolution", {1280, 720}},
                     {"matchWidthOrHeight", 0.5}},
                    manager})},
      {container, "LyricContainer", canvas, Json::object(),
       Json::array(
           {{{"type", "RectTransform"}, {"anchorMin", {0, 0.04}}, {"anchorMax", {1, 0.34}}, {"sizeDelta", {0, 0}}}})},
  };
}

}  // namespace levelbuilder
