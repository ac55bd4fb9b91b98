#pragma once
// A throw-away assets folder that the resource loader reads from while a test runs, and the
// building of a scene document written in the test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/data/SceneDocument.h"

namespace test_support {

class ScratchAssets {
 public:
  // Creates <temp>/<name>_<pid> with `folders` inside and makes it the resource root.
  void Open(const std::string& name, std::initializer_list<const char*> folders) {
    dir_ = std::filesystem::path(::testing::TempDir()) / (name + "_" + std::to_string(::getpid()));
    for (const char* d : folders) std::filesystem::create_directories(dir_ / d);
    oldRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(dir_);
  }
  // Forgets what was loaded from the folder, gives the old root back and removes the folder.
  void Close() {
    engine::Resources::ClearCache();
    engine::Resources::SetRoot(oldRoot_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  void Write(const std::string& rel, const std::string& text) const {
    std::ofstream(dir_ / rel, std::ios::binary) << text;
  }
  const std::filesystem::path& Dir() const { return dir_; }

 private:
  std::filesystem::path dir_, oldRoot_;
};

// Builds the document into the active scene; the roots in document order (none when refused).
inline std::vector<engine::GameObject*> BuildDocument(const std::string& text, const std::string& label) {
  auto doc = engine::SceneDocument::Parse(text, label);
  std::vector<engine::GameObject*> roots;
  if (!doc || !doc->Build(nullptr, nullptr, &roots)) ADD_FAILURE() << "document refused";
  return roots;
}

}  // namespace test_support
