#pragma once
// Post-processing profiles as files: ".postprocess.json" (resource type "PostProcessProfile"), e.g.
//   { "bloom": { "intensity": 2.5, "threshold": 0.9, "color": [1, 0.8, 0.6] },
//     "vignette": { "enabled": true, "intensity": 0.35, "center": [0.5, 0.5] } }
// Each key names an effect (ambientOcclusion, bloom, colorGrading, depthOfField, motionBlur,
// vignette) holding its parameters by their names in PostProcessEffects.h, plus "enabled".
// Listed parameters are marked overridden. Unknown keys and wrong values refuse the whole file.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/PostProcessProfile.h"

namespace engine {

class PostProcessProfileReader {
 public:
  // None, after one error line naming `name`, when the text is refused.
  static std::shared_ptr<PostProcessProfile> Parse(const std::string& text, const std::string& name);
  static std::shared_ptr<PostProcessProfile> LoadFile(const std::filesystem::path& file);
};

}  // namespace engine
