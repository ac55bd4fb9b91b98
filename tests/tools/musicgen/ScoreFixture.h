/*
 * Supplies the score that the music tests share, as JSON to edit and as a way to read it. A test
 * takes a copy, changes what it needs, and passes it through Read, which goes by text and so
 * exercises the real reader.
 */
#pragma once
// A small but complete score (two sections, every instrument) that tests change one value at a time.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "tools/musicgen/ScoreReader.h"

namespace musicgen::testing {

inline nlohmann::json SmallScore() {
  // Parsed anew on each call, so one test's edits never reach another. Step patterns have 16 steps
  // to a bar, and the theme's lengths add up to 32 steps, the chorus's two bars.
  return nlohmann::json::parse(R"({
    "name": "Test Piece",
    "tempo": 120,
    "seed": 7,
    "tail": 0.5,
    "patterns": {
      "drums": {
        "beat": {
          "kick":      "x...x...x...x...",
          "snare":     "....x.......x...",
          "closedHat": "x.x.x.x.x.x.x.x.",
          "openHat":   "..............x."
        }
      },
      "bass": { "pulse": "x.x.x.x.o.x.5.x." },
      "melodies": { "theme": "A4:4 C5:4 E5:4 D5:4 | C5:8 A4:8" },
      "arps": { "up": "0120120120120120" }
    },
    "sections": [
      { "name": "intro", "bars": 2, "chords": ["Am", "F"], "drums": "beat", "bass": "pulse", "turns": "x...x..." },
      { "name": "chorus", "bars": 2, "chords": ["C", "G"], "drums": "beat", "bass": "pulse", "lead": "theme",
        "arp": "up", "crash": true, "turns": "x.x.x..x|..x.x.x." }
    ]
  })");
}

// The result is empty when the reader refuses the score, so check it before use.
inline std::optional<Score> Read(const nlohmann::json& doc, const std::string& file = "test.score.json") {
  return ScoreReader::ReadText(doc.dump(), file);
}

}  // namespace musicgen::testing
