/*
 * Registers with EnumNames the nine strings by which documents name a TextAnchor. The strings are
 * literals of their own, so renaming an enumerator leaves documents as they are, while editing a
 * string changes the text that documents have to use.
 */
#include "engine/text/TextAnchor.h"

#include "engine/data/EnumNames.h"

namespace engine {

void RegisterTextAnchorNames() {
  EnumNames::Register<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                                   {"UpperCenter", TextAnchor::UpperCenter},
                                   {"UpperRight", TextAnchor::UpperRight},
                                   {"MiddleLeft", TextAnchor::MiddleLeft},
                                   {"MiddleCenter", TextAnchor::MiddleCenter},
                                   {"MiddleRight", TextAnchor::MiddleRight},
                                   {"LowerLeft", TextAnchor::LowerLeft},
                                   {"LowerCenter", TextAnchor::LowerCenter},
                                   {"LowerRight", TextAnchor::LowerRight}});
}

}  // namespace engine
