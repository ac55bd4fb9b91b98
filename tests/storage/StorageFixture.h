#pragma once
// A fresh preference store file per test, opened as the game's store, and a clean level index.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/prefs/Prefs.h"
#include "storage/LevelDataStorage.h"

namespace storage_test {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "storage-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class StorageFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.Path().empty());
    storePath_ = (dir_.Path() / "prefs.db").string();
    engine::Prefs::Open(storePath_);
    Veltor::NewUI::LevelDataStorage::LevelDictionary.clear();
  }
  void TearDown() override {
    engine::Prefs::Close();
    Veltor::NewUI::LevelDataStorage::LevelDictionary.clear();
    Veltor::NewUI::LevelDataStorage::SetPlayerApplier({});
  }

  TempDir dir_;
  std::string storePath_;
};

}  // namespace storage_test
