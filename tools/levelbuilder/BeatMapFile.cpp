/*
 * Loads a beat map: Read fetches the file's text and label, and Parse fills the struct through its
 * Reflect list, then applies the checks below.
 */
#include "tools/levelbuilder/BeatMapFile.h"

#include "engine/data/DataDocument.h"
#include "tools/levelbuilder/TextFile.h"

namespace levelbuilder {

std::optional<BeatMapFile> BeatMapFile::Parse(const std::string& text, const std::string& label, std::string& error) {
  BeatMapFile m;
  if (!engine::DataDocument::Read(text, label, m, error)) return std::nullopt;
  // What the field lists cannot say.
  auto fail = [&](const std::string& place, const std::string& problem) {
    error = label + ": field \"" + place + "\": " + problem;
    return std::nullopt;
  };
  // The level builder calls sections.front() without a check of its own, so an empty list must
  // stop here.
  if (m.sections.empty()) return fail("sections", "expected a list of at least one section");
  if (m.beats.empty()) return fail("beats", "expected a list of at least one beat");
  // Equal times fail too: 1.0, 2.0, 2.0 is refused at turns[2]. No turns, or just one, passes.
  for (size_t i = 1; i < m.turns.size(); ++i)
    if (m.turns[i].time <= m.turns[i - 1].time)
      return fail("turns[" + std::to_string(i) + "]", "turns must come in time order");
  return m;
}

std::optional<BeatMapFile> BeatMapFile::Read(const std::string& path, std::string& error) {
  const auto file = TextFile::Read(path, error);
  if (!file) return std::nullopt;
  return Parse(file->text, file->label, error);
}

}  // namespace levelbuilder
