// Child process of the storage tests; each mode opens the store at PATH as the game's store, and
// every mode ends without closing it, so only the saves the code under test makes reach the file.
//   store-record PATH LEVEL P D C   stores a run's result
//   read-record PATH LEVEL          prints "P D C" of the level's record
//   write-text PATH KEY UNITS...    stores and saves the scrambled form of the text of these code units
//   read-text PATH KEY              prints the code units of the unscrambled text under KEY
//   add-gem PATH TYPE               adds one to a gem counter
//   add-gems PATH TYPE N            adds one to a gem counter N times
//   get-gem PATH TYPE               prints a gem counter
//   save-forever PATH               round N: a diamond, the record "Kill" N%101 N%11 N%4 and the setting
//                                   "round" = N, then prints "saved N"; until killed
//   read-all PATH                   prints "diamonds progress round" as stored
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/prefs/Prefs.h"
#include "storage/GameDataStorage.h"
#include "storage/GemCountStruct.h"
#include "storage/StringEncryptor.h"

using Veltor::NewUI::GameDataStorage;
using Veltor::NewUI::GemCountStruct;
using Veltor::NewUI::StringEncryptor;

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const std::string mode = argv[1];
  engine::Prefs::Open(argv[2]);
  if (mode == "store-record" && argc == 7) {
    GameDataStorage::StoreData(argv[3],
                               GameDataStorage::LevelData(std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6])));
  } else if (mode == "read-record" && argc == 4) {
    const auto d = GameDataStorage::GetData(argv[3]);
    std::printf("%d %d %d\n", d.progress, d.diamond, d.checkpoint);
  } else if (mode == "write-text" && argc >= 4) {
    std::u16string text;
    for (int i = 4; i < argc; ++i) text += static_cast<char16_t>(std::strtoul(argv[i], nullptr, 10));
    engine::Prefs::SetString(argv[3], StringEncryptor::Encrypt(text));
    engine::Prefs::Save();
  } else if (mode == "read-text" && argc == 4) {
    for (char16_t c : StringEncryptor::Decrypt(engine::Prefs::GetString(argv[3]))) std::printf("%u ", unsigned(c));
    std::printf("\n");
  } else if (mode == "add-gem" && argc == 4) {
    GemCountStruct::Add(std::atoi(argv[3]));
  } else if (mode == "add-gems" && argc == 5) {
    for (int i = std::atoi(argv[4]); i > 0; --i) GemCountStruct::Add(std::atoi(argv[3]));
  } else if (mode == "save-forever" && argc == 3) {
    for (int round = 1;; ++round) {
      GemCountStruct::Add(0);
      GameDataStorage::StoreData("Kill", GameDataStorage::LevelData(round % 101, round % 11, round % 4));
      engine::Prefs::SetInt("round", round);
      if (!engine::Prefs::Save()) return 1;
      std::printf("saved %d\n", round);
      std::fflush(stdout);
    }
  } else if (mode == "read-all" && argc == 3) {
    std::printf("%d %d %d\n", GemCountStruct::Get(0), GameDataStorage::GetData("Kill").progress,
                engine::Prefs::GetInt("round"));
  } else if (mode == "get-gem" && argc == 4) {
    std::printf("%d\n", GemCountStruct::Get(std::atoi(argv[3])));
  } else {
    return 2;
  }
  std::fflush(stdout);
  // No destructor runs, the store's included: whatever was not saved is lost, as in a crash.
  std::_Exit(0);
}
