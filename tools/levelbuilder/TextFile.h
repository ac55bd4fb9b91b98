#pragma once
// The builder's input files are read whole and named by their file name in every message.
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace levelbuilder {

struct TextFile {
  std::string label;  // the file name, as messages name it
  std::string text;

  // None, with "<file name>: cannot read the file", when it cannot be opened.
  static std::optional<TextFile> Read(const std::string& path, std::string& error) {
    TextFile file{std::filesystem::path(path).filename().string(), {}};
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      error = file.label + ": cannot read the file";
      return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    file.text = ss.str();
    return file;
  }
};

}  // namespace levelbuilder
