#pragma once
// The process's one FreeType library handle, made on first use.
struct FT_LibraryRec_;

namespace engine {

FT_LibraryRec_* FreeTypeLibrary();

}  // namespace engine
