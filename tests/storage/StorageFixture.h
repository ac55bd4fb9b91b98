#pragma once
// A fresh preference store file per test, opened as the game's store, and a clean level index.
#include <gtest/gtest.h>

#include <string>

#include "../support/TempDir.h"
#include "engine/prefs/Prefs.h"
#include "storage/LevelDataStorage.h"

namespace storage_test {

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

  test_support::TempDir dir_;
  std::string storePath_;
};

}  // namespace storage_test
