// Linked into every test program: the program keeps the store and the game's files in a folder of
// its own, so tests run side by side never share a store (one then warns that the game is already
// running) and none touches the store of the person running them. A test that wants another
// folder sets LINEGAME_DATA_DIR itself.
#include <stdlib.h>

#include "TempDir.h"

namespace {

struct OwnDataFolder {
  test_support::TempDir dir{"linegame-data"};
  OwnDataFolder() {
    if (!dir.Path().empty()) setenv("LINEGAME_DATA_DIR", dir.Path().c_str(), 1);
  }
};

const OwnDataFolder kOwnDataFolder;

}  // namespace
