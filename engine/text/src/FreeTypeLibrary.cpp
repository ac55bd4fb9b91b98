#include "FreeTypeLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cassert>

namespace engine {

FT_LibraryRec_* FreeTypeLibrary() {
  // Kept for the life of the process: faces may be released by statics after main returns.
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    const FT_Error err = FT_Init_FreeType(&lib);
    assert(err == 0 && "FreeType failed to start");
    (void)err;
    return lib;
  }();
  return library;
}

}  // namespace engine
