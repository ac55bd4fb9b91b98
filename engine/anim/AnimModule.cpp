/*
 * Makes the animation assets loadable: each file suffix is tied to a loader that reads the file,
 * settles the asset's name and returns it as a general Asset. The tweens and the track and
 * animation types are set up first. A loader that fails passes its null pointer on.
 */
#include "engine/anim/AnimModule.h"

#include <string>

#include "AnimTypes.h"
#include "FloatPropertyTrack.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Timeline.h"
#include "engine/core/Resources.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// "Spin.anim.json" -> "Spin".
std::string StemOf(const std::filesystem::path& file, const std::string& suffix) {
  std::string n = file.filename().string();
  // A file called just ".anim.json" keeps its whole name, since the stem would be empty.
  return n.size() > suffix.size() && n.ends_with(suffix) ? n.substr(0, n.size() - suffix.size()) : n;
}

// A name equal to the path means the document gave none, because AnimationClip::LoadFile passes
// the path as the fallback name. A name the document did give differs from the path and is kept.
template <class T>
void NameIfUnnamed(const std::shared_ptr<T>& asset, const std::filesystem::path& file, const std::string& suffix) {
  if (asset && asset->Name() == file.string()) asset->SetName(StemOf(file, suffix));
}

}  // namespace

void AnimModule::Install() {
  Tweens::Install();
  RegisterFloatPropertyTrack();
  RegisterAnimTypes();
  Resources::RegisterType<AnimationClip>("AnimationClip", {".anim.json"}, [](const std::filesystem::path& f) {
    auto clip = AnimationClip::LoadFile(f.string());
    NameIfUnnamed(clip, f, ".anim.json");
    return std::shared_ptr<Asset>(clip);
  });
  // Controllers load their clips through Resources, so they stay on the main thread.
  Resources::RegisterType<AnimatorController>(
      "AnimatorController", {".controller.json"},
      [](const std::filesystem::path& f) {
        auto c = AnimatorController::LoadFile(f.string());
        NameIfUnnamed(c, f, ".controller.json");
        return std::shared_ptr<Asset>(c);
      },
      false);
  Resources::RegisterType<Timeline>("Timeline", {".timeline.json"}, [](const std::filesystem::path& f) {
    auto t = Timeline::LoadFile(f.string());
    NameIfUnnamed(t, f, ".timeline.json");
    return std::shared_ptr<Asset>(t);
  });
}

}  // namespace engine
