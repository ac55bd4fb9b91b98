#pragma once
// Reads a score document (FORMAT.md) and checks all of it before anything is rendered: a score with
// one fault is refused whole, with one log line "[musicgen] FILE: field "PLACE": PROBLEM", where PLACE is
// the path of the faulty value (e.g. "sections[2].turns"), or a line and column for broken JSON.
#include <optional>
#include <string>
#include <string_view>

#include "tools/musicgen/Score.h"

namespace musicgen {

class ScoreReader {
 public:
  static std::optional<Score> ReadFile(const std::string& path);
  // `fileName` only names the document in messages.
  static std::optional<Score> ReadText(std::string_view text, const std::string& fileName);

  // Turns closer than this are refused: a player cannot tap faster than that reliably.
  static constexpr double kMinTurnGap = 0.25;
};

}  // namespace musicgen
