/*
 * Binds each lyrics component class to a string name in the type registry; documents written with
 * a name depend on it staying unchanged.
 */
#include "presentation/lyrics/LyricsTypes.h"

#include "engine/data/TypeRegistry.h"
#include "presentation/lyrics/LyricManager.h"
#include "presentation/lyrics/LyricSegmentController.h"
#include "presentation/lyrics/LyricsAniBegin.h"

void RegisterLyricsTypes() {
  engine::TypeRegistry::Register<LyricManager>("LyricManager");
  engine::TypeRegistry::Register<LyricSegmentController>("LyricSegmentController");
  engine::TypeRegistry::Register<LyricsAniBegin>("LyricsAniBegin");
}
