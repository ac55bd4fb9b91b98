/*
 * Reads one lyrics document with the game's own reader and prints the result as a single line of
 * JSON. Run takes the arguments, loads the file and collects the errors logged while the reader
 * works. Json then joins segments, errors and the verdict into text, using small helpers that each
 * write one kind of value.
 */
#include "app/tools/linegame-lyrics/LyricsTool.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "presentation/lyrics/LyricDocumentReader.h"

namespace linegame::lyrics {

namespace {

// Shortest text that reads back as the same 32-bit value.
std::string Number(float f) {
  // Formatted as a float on purpose: 0.1f gives "0.1", while widened to double it would read
  // 0.10000000149011612.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, f);
  // to_chars writes no terminating zero, so the end comes from its result.
  return std::string(buffer, result.ptr);
}

// Escapes and quotes through the JSON library. Bytes that are not valid UTF-8 become the
// replacement character instead of throwing, and other non-ASCII text stays as it is.
std::string String(const std::string& s) {
  return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Joins what `item` returns for each element: 1 and 2.5 give "[1, 2.5]", and an empty vector gives
// "[]".
template <class T, class F>
std::string List(const std::vector<T>& items, F item) {
  std::string s = "[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) s += ", ";
    s += item(items[i]);
  }
  return s + "]";
}

std::string Line(const LyricLineData& line) {
  // Copied into a vector of bool so that List can take it and the lambda below gets plain true or
  // false.
  std::vector<bool> special(line.charIsSpecial.begin(), line.charIsSpecial.end());
  return "{\"text\": " + String(line.text) + ", \"starts\": " + List(line.charStartTimes, Number) +
         ", \"special\": " + List(special, [](bool b) { return std::string(b ? "true" : "false"); }) +
         ", \"durations\": " + List(line.charOriginalDurations, Number) + "}";
}

}  // namespace

std::string LyricsTool::Json(const LyricDataRoot& root, const std::vector<std::string>& errors, bool malformed) {
  const std::string segments = List(root.lyricSegments, [](const LyricSegmentData& s) {
    return "{\"start\": " + Number(s.segmentStartTime) + ", \"end\": " + Number(s.segmentEndTime) +
           ", \"lines\": " + List(s.lines, Line) + "}";
  });
  return "{\"segments\": " + segments + ", \"errors\": " + List(errors, String) +
         ", \"malformed\": " + (malformed ? "true" : "false") + "}";
}

int LyricsTool::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CLI::App app{"Prints what a lyrics document holds, read as the game reads it, as one JSON object."};
  LyricDocumentReader::Settings settings;
  std::string bold = "true";
  std::string path;
  app.add_option("--ext-uri", settings.extensionNamespace, "the lyrics extension namespace")
      ->default_str(settings.extensionNamespace);
  app.add_option("--bold", bold, "set special units in bold")->check(CLI::IsMember({"true", "false"}));
  app.add_option("--font", settings.specialFontName, "the font of special units")
      ->default_str(settings.specialFontName);
  app.add_option("DOC", path, "the lyrics document")->required();
  // This overload of parse takes the arguments last first, so "--bold false a.xml" is passed as
  // a.xml, false, --bold. `args` must not hold the program's name.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    // Prints the help or the error. Help keeps status 0, and every other code becomes 2, which
    // leaves 1 for a file that cannot be opened.
    const int code = app.exit(e, out, err);
    return code == 0 ? 0 : 2;
  }
  settings.boldSpecialCharacters = bold == "true";

  std::ifstream file(path, std::ios::binary);
  if (!file) {
    err << "linegame-lyrics: cannot open " << path << "\n";
    return 1;
  }
  std::stringstream text;
  text << file.rdbuf();

  // The errors go into the JSON, so they are kept off the console.
  engine::Log::SetConsoleEnabled(false);
  LyricDataRoot root;
  std::vector<std::string> errors;
  bool readable = false;
  {
    // Lives only around the read, so just the reader's lines are caught. Those of other levels
    // than Error are dropped.
    engine::LogCapture capture;
    readable = LyricDocumentReader::Read(text.str(), settings, root, path);
    for (const engine::LogLine& line : capture.Lines())
      if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
  }
  // A refused document reports no content, only that it was refused.
  if (!readable) errors.clear();
  out << Json(root, errors, !readable) << "\n";
  // A refused document is a result too: the status stays 0 and "malformed" is true.
  return 0;
}

}  // namespace linegame::lyrics
